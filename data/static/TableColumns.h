/*
 * Holds lists, not code: each macro takes the name of another macro and applies it to its entries,
 * so one list can yield fields, sizes or strings. VUROVIR_STATIC_ROW joins a table's name to
 * _COLUMNS and expands the list to sum the least row size, declare the fields and write both
 * VisitColumns bodies. LoadData then reads a row by visiting those fields in list order, ignoring
 * the names. A moved, added or retyped entry therefore changes the file format, and the table
 * files must be written again to match.
 */
#pragma once

// The one declaration of every static table's columns, in file order. The game's row classes and the
// content builder's sheet writer both expand these lists, so the two can never disagree on a column's
// name, type or position. Each entry is C(type, name) with a type of ColumnType.
//
// VUROVIR_STARTUP_TABLES lists the tables loaded at start-up, in load order; VUROVIR_DORMANT_TABLES
// those that have readers but are never loaded.

#define VUROVIR_STARTUP_TABLES(T)                                                                            \
    T(SDRole)                                                                                                \
    T(SDWeapon)                                                                                              \
    T(SDBullet)                                                                                              \
    T(SDGameRule)                                                                                            \
    T(SDHome)                                                                                                \
    T(SDConstant)                                                                                            \
    T(SDDropCoin)                                                                                            \
    T(SDItem)                                                                                                \
    T(SDDress)                                                                                               \
    T(SDAIWeapon)                                                                                            \
    T(SDNormalFightAI)                                                                                       \
    T(SDNormalFightGener)                                                                                    \
    T(SDGuide)                                                                                               \
    T(SDRank)                                                                                                \
    T(SDWeaponBigMove)                                                                                       \
    T(SDBonusGameGener)                                                                                      \
    T(SDAICups)                                                                                              \
    T(SDRoosterAI)                                                                                           \
    T(SDBuilding)                                                                                            \
    T(SDWildAnimalAI)                                                                                        \
    T(SDWildAnimal)                                                                                          \
    T(SDLitAnimal)                                                                                           \
    T(SDLaguage)                                                                                             \
    T(SDMainRole)                                                                                            \
    T(SDWeaponUpgrade)                                                                                       \
    T(SDBattleCard)                                                                                          \
    T(SDMapItem)                                                                                             \
    T(SDRandomMapItem)                                                                                       \
    T(SDMapItemConst)                                                                                        \
    T(SDRandomNameConfigZh)                                                                                  \
    T(SDRandomNameConfigEn)                                                                                  \
    T(SDGrade)                                                                                               \
    T(SDMatch)

// These tables get a reader entry through VUROVIR_ALL_TABLES but no place in StartupTableNames, so
// their dataList stays empty and GetData answers null unless a load is asked for by name. To load
// one at start-up, move its line to the start-up list. Leaving it in both would give kReaders two
// entries for it, of which the search uses the first.
#define VUROVIR_DORMANT_TABLES(T)                                                                            \
    T(SDAds)                                                                                                 \
    T(SDBuff)                                                                                                \
    T(SDHomePlace)                                                                                           \
    T(SDRandomBuff)

// Joins the two lists with no separator, so T must bring its own; the reader table's macro ends
// each entry with a comma. With 33 start-up and 4 dormant tables this yields 37 entries, the
// start-up ones first. Where T names the row class, as in kReaders, the class's header must be
// included.
#define VUROVIR_ALL_TABLES(T) VUROVIR_STARTUP_TABLES(T) VUROVIR_DORMANT_TABLES(T)

// The first start-up table, so when it fails no other table is read. Its 11 columns become public
// fields that start out empty or zero until the reader fills them. initWeaponID is a string list,
// so a row can carry none, one or several entries. aiID is a plain string, and LoadData does not
// test that it names a row elsewhere.
#define SDRole_COLUMNS(C)                                                                                    \
    C(String, id)                                                                                            \
    C(Int, maxHP)                                                                                            \
    C(StringList, initWeaponID)                                                                              \
    C(String, prefabName)                                                                                    \
    C(Int, aiType)                                                                                           \
    C(String, aiID)                                                                                          \
    C(Int, walkingType)                                                                                      \
    C(Int, evaluation)                                                                                       \
    C(Float, haloTime)                                                                                       \
    C(Int, weaponLv)                                                                                         \
    C(String, fixedName)

// The widest table, with 58 columns. nextWeapon, bulletID and bigMoveID are strings that the load
// accepts as they are; an id that matches no row shows up later, as a null from GetData.
// partOffset and shootLineOffset are float lists whose length LoadData does not check, so test the
// size before indexing them. A new column needs just its entry here to get a field and a place in
// the visitor, but the file must gain it at the same position.
#define SDWeapon_COLUMNS(C)                                                                                  \
    C(String, id)                                                                                            \
    C(String, name)                                                                                          \
    C(String, desc)                                                                                          \
    C(Int, price)                                                                                            \
    C(Int, adCnt)                                                                                            \
    C(String, nextWeapon)                                                                                    \
    C(Float, adTime)                                                                                         \
    C(Float, unLocktime)                                                                                     \
    C(Int, unlockStar)                                                                                       \
    C(Int, damage)                                                                                           \
    C(Int, atkType)                                                                                          \
    C(String, displayPrefab)                                                                                 \
    C(String, groundPrefab)                                                                                  \
    C(String, handPrefab)                                                                                    \
    C(IntList, cntedBodyPartIdx)                                                                             \
    C(Float, atkPoint)                                                                                       \
    C(Float, atkBackswing)                                                                                   \
    C(Float, hitImpulse)                                                                                     \
    C(Float, hitYOffset)                                                                                     \
    C(String, shootEft)                                                                                      \
    C(StringList, hitEftsList)                                                                               \
    C(String, continueAudioClip)                                                                             \
    C(String, shootAudioClip)                                                                                \
    C(String, hitAudioClip)                                                                                  \
    C(String, bulletID)                                                                                      \
    C(Float, bulletIntervalTime)                                                                             \
    C(Int, bulletInitPartIdx)                                                                                \
    C(FloatList, partOffset)                                                                                 \
    C(Bool, canBoomWall)                                                                                     \
    C(Int, torranBrokenType)                                                                                 \
    C(StringList, torranBrokenTags)                                                                          \
    C(Int, dirForce)                                                                                         \
    C(Int, outerForce)                                                                                       \
    C(String, shootlinePrefab)                                                                               \
    C(Int, shootLineLength)                                                                                  \
    C(FloatList, shootLineOffset)                                                                            \
    C(Float, slTextureScrollSpeed)                                                                           \
    C(Float, slTextureLengthScale)                                                                           \
    C(Float, cameraOffset)                                                                                   \
    C(Float, cameraMoveRate)                                                                                 \
    C(Float, dropXZOffset)                                                                                   \
    C(Float, dropYoffset)                                                                                    \
    C(Float, dropSpeedRate)                                                                                  \
    C(Bool, canBlock)                                                                                        \
    C(Bool, canRebound)                                                                                      \
    C(Int, blockAngle)                                                                                       \
    C(Int, blockForce)                                                                                       \
    C(Float, blockForceDecrease)                                                                             \
    C(Float, blockHitTime)                                                                                   \
    C(Float, blockImpulse)                                                                                   \
    C(String, bigMoveID)                                                                                     \
    C(Bool, sorption)                                                                                        \
    C(Float, sorpFinalHitTime)                                                                               \
    C(Float, sorpScaleMulti)                                                                                 \
    C(Float, recoilTime)                                                                                     \
    C(Float, recoilForce)                                                                                    \
    C(Float, recoilYoffset)                                                                                  \
    C(Float, recoilInterpol)

// damage, hitEftsList, shootAudioClip and hitAudioClip also stand in SDWeapon, but each row class
// has its own fields, so a change to the value in one table leaves the other as it was. Code that
// needs one of them must therefore choose which row to ask.
#define SDBullet_COLUMNS(C)                                                                                  \
    C(String, id)                                                                                            \
    C(Int, hitType)                                                                                          \
    C(IntList, targetsList)                                                                                  \
    C(Int, damage)                                                                                           \
    C(String, prefab)                                                                                        \
    C(Float, radius)                                                                                         \
    C(Float, disImpulse)                                                                                     \
    C(StringList, hitEftsList)                                                                               \
    C(String, shootAudioClip)                                                                                \
    C(String, hitAudioClip)                                                                                  \
    C(Float, initialForwardForce)                                                                            \
    C(Float, forwardDecreaseSpeed)                                                                           \
    C(Float, gravityForce)                                                                                   \
    C(Float, initialHeight)                                                                                  \
    C(Float, destroyTime)                                                                                    \
    C(Bool, canBlocked)                                                                                      \
    C(StringList, blockEftsList)                                                                             \
    C(Bool, canTrace)                                                                                        \
    C(Float, traceRange)                                                                                     \
    C(Float, traceSpeed)                                                                                     \
    C(Float, traceDirInterpol)                                                                               \
    C(Float, traceSpeedInterpol)

// The two floats get no range check in LoadData, so a zero or negative value reaches the field as
// written. The ids must still differ: if the first two rows both have the id "1", the second makes
// LoadData return false with row 1 in the error, as rows count from 0.
#define SDGameRule_COLUMNS(C)                                                                                \
    C(String, id)                                                                                            \
    C(Float, weaponPickedUpItval)                                                                            \
    C(Float, deathYoffset)

// pos is a String here, unlike the offsets in SDWeapon, which are float lists, so code that wants
// numbers from it has to parse the text. The visitor reads the nine columns in turn without
// skipping, so a row with nothing to say in price or adsCnt still has to store a number there,
// such as 0.
#define SDHome_COLUMNS(C)                                                                                    \
    C(String, id)                                                                                            \
    C(String, pos)                                                                                           \
    C(Int, collectDiamond)                                                                                   \
    C(Int, price)                                                                                            \
    C(String, prefabName)                                                                                    \
    C(Int, adsCnt)                                                                                           \
    C(String, name)                                                                                          \
    C(String, desc)                                                                                          \
    C(String, icon)

// One row can hold strings, ints and floats side by side, each list with its own length. LoadData
// does not tie the lengths together: stringValues may have two entries while intValues is empty.
// Test the size of the very list being used before indexing it. A value such as 0.5 belongs in
// floatValues, since intValues holds whole numbers.
#define SDConstant_COLUMNS(C)                                                                                \
    C(String, id)                                                                                            \
    C(StringList, stringValues)                                                                              \
    C(IntList, intValues)                                                                                    \
    C(FloatList, floatValues)

// rank is a list while totalAIRole is a single number, so one row can pair one total with several
// ranks. birthY is an Int, so a value such as 1.5 does not fit; to allow fractions, the type here
// has to become Float and the table file has to be written again with it.
#define SDDropCoin_COLUMNS(C)                                                                                \
    C(String, id)                                                                                            \
    C(Int, totalAIRole)                                                                                      \
    C(IntList, rank)                                                                                         \
    C(String, prefabPath)                                                                                    \
    C(Int, birthY)

// prefabPath and pickedEftPath have the same names and types in SDRandomMapItem, but the tables
// keep separate stores, because dataList and dataDic are statics of StaticTable<Row>, one set for
// each row class. The same id may therefore stand in both tables, and a lookup through one class
// does not see the rows of the other.
#define SDItem_COLUMNS(C)                                                                                    \
    C(String, id)                                                                                            \
    C(Int, itemType)                                                                                         \
    C(String, prefabPath)                                                                                    \
    C(String, pickedEftPath)

// A column name becomes a member name as it stands, so it has to be a legal C++ identifier: type
// is fine, while a keyword such as class or default would not compile. bodyOffset is a float list
// with no fixed length, so a row may carry an empty one.
#define SDDress_COLUMNS(C)                                                                                   \
    C(String, id)                                                                                            \
    C(Int, type)                                                                                             \
    C(FloatList, bodyOffset)                                                                                 \
    C(Int, gold)                                                                                             \
    C(String, prefabName)                                                                                    \
    C(String, name)                                                                                          \
    C(String, icon)

// Small enough to show the expansion whole: the fields become a string id and an int atkRadius,
// and kMinRowSize becomes 0 plus the least size of a String plus the least size of an Int. A third
// entry would raise that sum with no other edit, provided its type is a member of ColumnType.
#define SDAIWeapon_COLUMNS(C)                                                                                \
    C(String, id)                                                                                            \
    C(Int, atkRadius)

// traceTime and traceInterval are lists among single numbers, so the rows of this table can differ
// in byte length. A later column such as defendAtkPercent has no fixed offset and is reached by
// reading the ones before it. Names keep their case too: the last field is
// EatItemRoleCountDecrease with a capital E, and code must spell it so.
#define SDNormalFightAI_COLUMNS(C)                                                                           \
    C(String, id)                                                                                            \
    C(Float, thinkingTime)                                                                                   \
    C(Int, hideRolesCount)                                                                                   \
    C(Int, threatenPlus)                                                                                     \
    C(Int, threatenMinu)                                                                                     \
    C(Float, normalThreatenMinuTime)                                                                         \
    C(Float, maxThreatenMinuTime)                                                                            \
    C(Int, atkThreatenMinu)                                                                                  \
    C(FloatList, traceTime)                                                                                  \
    C(FloatList, traceInterval)                                                                              \
    C(Float, defendAtkPercent)                                                                               \
    C(Int, atkAngleOffset)                                                                                   \
    C(Float, defaultEatItemRatio)                                                                            \
    C(Float, EatItemRoleCountDecrease)

// FindLineUp relies on this layout and on the row order. cupCount must hold exactly two ints, low
// then high, or the row is passed over; -1 as the high end leaves it open, so {500, -1} takes 500
// cups and more. Where ranges overlap the earlier row wins. extraLvl moves to neighbouring rows,
// so putting the rows in another order changes the roles that are chosen.
#define SDNormalFightGener_COLUMNS(C)                                                                        \
    C(String, id)                                                                                            \
    C(IntList, cupCount)                                                                                     \
    C(Int, generateCount)                                                                                    \
    C(Int, litAnimalGenerCount)                                                                              \
    C(Int, wildAnimalGenerCount)                                                                             \
    C(Int, initDiamondCount)                                                                                 \
    C(Int, generateRule)                                                                                     \
    C(String, battleSceneName)                                                                               \
    C(StringList, roles)

// nextStep is a string, as id is, so a row can name another row. LoadData neither checks that the
// named row exists nor looks for a loop, so code that follows nextStep through GetData must be
// ready for null. award and awardDiamond are read separately, and either can be 0 while the other
// is not.
#define SDGuide_COLUMNS(C)                                                                                   \
    C(String, id)                                                                                            \
    C(String, desc)                                                                                          \
    C(Bool, finishInBattle)                                                                                  \
    C(String, nextStep)                                                                                      \
    C(String, guideGo)                                                                                       \
    C(Int, award)                                                                                            \
    C(Int, awardDiamond)

// The id has to be the rank in plain digits, since SDRank::GetData(int) builds it with
// std::to_string: rank 1 looks for "1", and a row with the id "01" would not be found that way.
// The id is a String even so, because the map in StaticTable is keyed by std::string.
#define SDRank_COLUMNS(C)                                                                                    \
    C(String, id)                                                                                            \
    C(Int, cups)

// The entries of floatParams have positions but no names, so inserting one renumbers those after
// it: with {2, 5}, putting 3 in the middle makes index 1 give 3 instead of 5. Code that indexes
// the list has to change with it. The Multi columns are plain floats that start at 0, not 1, in a
// row that has not been read.
#define SDWeaponBigMove_COLUMNS(C)                                                                           \
    C(String, id)                                                                                            \
    C(Int, bigMoveType)                                                                                      \
    C(String, newWeaponID)                                                                                   \
    C(String, originWeaponID)                                                                                \
    C(Float, scaleMulti)                                                                                     \
    C(Float, scaleChangeInterpol)                                                                            \
    C(Float, speedMulti)                                                                                     \
    C(Float, beHitForceMulti)                                                                                \
    C(Float, cameraOffsetMulti)                                                                              \
    C(Float, cameraMoveRate)                                                                                 \
    C(FloatList, floatParams)

// generateCount, generateRule and roles have the same names and types as in SDNormalFightGener,
// but there is no cupCount. FindLineUp does not serve this table either, as it walks the dataList
// of SDNormalFightGener. A row here is reached by its id through GetData or by walking this
// table's own dataList.
#define SDBonusGameGener_COLUMNS(C)                                                                          \
    C(String, id)                                                                                            \
    C(Int, generateCount)                                                                                    \
    C(Int, generateRule)                                                                                     \
    C(StringList, roles)

// cupCount is an int list as in SDNormalFightGener, yet the rule of two entries and the -1 for an
// open end are applied by FindLineUp, not by the column type. LoadData accepts a list of one or
// three ints here, so code that treats it as a range must test the size itself.
#define SDAICups_COLUMNS(C)                                                                                  \
    C(String, id)                                                                                            \
    C(IntList, cupCount)                                                                                     \
    C(Int, aiStandradEva)

// crazyBeHitTime is an Int while beHitTime and crazyTime are Floats, so a value of 2.5 fits the
// latter two but not the first. hangOutRatio and idleRatio are taken as written: LoadData does not
// check that they lie between 0 and 1 or what they add up to. NormalthinkTime and crazyThinkTime
// are lists and need a size test before indexing.
#define SDRoosterAI_COLUMNS(C)                                                                               \
    C(String, id)                                                                                            \
    C(FloatList, NormalthinkTime)                                                                            \
    C(FloatList, crazyThinkTime)                                                                             \
    C(Int, crazyBeHitCount)                                                                                  \
    C(Int, crazyBeHitTime)                                                                                   \
    C(Float, beHitTime)                                                                                      \
    C(Float, beHitSpeedMulti)                                                                                \
    C(Float, crazyTime)                                                                                      \
    C(Float, crazySpeedMulti)                                                                                \
    C(Float, hangOutSpeedMulti)                                                                              \
    C(Float, hangOutRatio)                                                                                   \
    C(Float, idleRatio)

// Rows can be reached in two ways, as in the other tables: dataList keeps the file order, while
// dataDic is an unordered map with no order to rely on. Walk dataList where the sequence matters
// and use GetData for a single id. Reordering the rows in the file changes the first but not the
// result of the second.
#define SDBuilding_COLUMNS(C)                                                                                \
    C(String, id)                                                                                            \
    C(Int, price)                                                                                            \
    C(String, prefab)                                                                                        \
    C(String, name)

// NormalthinkTime is a float list but TraceThinkTime is a single float, so the two can't be
// handled alike: the first needs a size test and an index, the second is used directly. This table
// loads just before SDWildAnimal, so when it fails at start-up SDWildAnimal is not read either.
#define SDWildAnimalAI_COLUMNS(C)                                                                            \
    C(String, id)                                                                                            \
    C(FloatList, NormalthinkTime)                                                                            \
    C(Float, TraceThinkTime)                                                                                 \
    C(Float, hangOutRatio)                                                                                   \
    C(Float, idleRatio)                                                                                      \
    C(Float, traceSpeedMulti)                                                                                \
    C(Float, leaveCtrlTime)                                                                                  \
    C(Float, targetFindRange)

// hitForceDecrease is the third column here and the fifth in SDLitAnimal, which is fine because
// positions count within one table. If the file ends inside row 4, LoadData drops that unfinished
// row, keeps rows 0 to 3 and reports row 4 with the offset of the failure.
#define SDWildAnimal_COLUMNS(C)                                                                              \
    C(String, id)                                                                                            \
    C(Float, ctrlTime)                                                                                       \
    C(Float, hitForceDecrease)                                                                               \
    C(Int, hitHaloCount)

// hitTime is an Int here but a Float in SDWeaponUpgrade. Each table sets its own types, so code
// that compares or adds the two mixes int and float. The same care applies to names: BehitYOffset
// starts with a capital and beHitForce does not, and the fields carry exactly that spelling.
#define SDLitAnimal_COLUMNS(C)                                                                               \
    C(String, id)                                                                                            \
    C(Int, beHitForce)                                                                                       \
    C(Float, BehitYOffset)                                                                                   \
    C(Int, hitTime)                                                                                          \
    C(Float, hitForceDecrease)

// Each language is a column, not a row, so one more language means a new entry here, a new column
// in the table file and a change in the code that picks the field. Ids are compared exactly, with
// upper and lower case kept apart, so "Ok" and "OK" are two different keys.
#define SDLaguage_COLUMNS(C)                                                                                 \
    C(String, id)                                                                                            \
    C(String, chinese)                                                                                       \
    C(String, english)

// Four floats stand side by side, and position alone tells them apart. If this list put
// diamondHitForceDecrease before diamondAtkIncrease and the file did not, a row written as 0.1,
// 0.2 would load with the two values exchanged, and LoadData would still return true. Change the
// order here and in the file together.
#define SDMainRole_COLUMNS(C)                                                                                \
    C(String, id)                                                                                            \
    C(Float, diamondAtkIncrease)                                                                             \
    C(Float, diamondHitForceDecrease)                                                                        \
    C(Float, diamondShootForceIncrease)                                                                      \
    C(Float, diamondMoveSpeedIncrease)

// The id joins a weapon id and a level with an underscore, as GetData(weaponId, level) builds it.
// GetPropertyValue reads eight of these columns by number, and its numbers do not follow this
// order: decay is 8 but stands before energyPlus (6) and continueTime (7). It uses the field
// names, so moving a column leaves it correct, while renaming one breaks its build.
#define SDWeaponUpgrade_COLUMNS(C)                                                                           \
    C(String, id)                                                                                            \
    C(Int, price)                                                                                            \
    C(Int, rating)                                                                                           \
    C(Int, proptyName)                                                                                       \
    C(Float, addSpeed)                                                                                       \
    C(Int, singleAtkBulletCount)                                                                             \
    C(Float, atkInterval)                                                                                    \
    C(Float, hitTime)                                                                                        \
    C(Int, hitForce)                                                                                         \
    C(Float, decay)                                                                                          \
    C(Int, energyPlus)                                                                                       \
    C(Int, continueTime)

// awardList and extraAwardList are String, not StringList, so each arrives as one piece of text,
// and splitting it is left to the code that uses it. The award group runs type, icon, name, list,
// count, but the extra group has its icon last, so the two can't be written by one pattern of
// positions. A row with no use for the five extra columns still has to store them, as zeros and
// empty strings.
#define SDBattleCard_COLUMNS(C)                                                                              \
    C(String, id)                                                                                            \
    C(Int, cups)                                                                                             \
    C(Int, awardType)                                                                                        \
    C(String, awardIcon)                                                                                     \
    C(String, awardName)                                                                                     \
    C(String, awardList)                                                                                     \
    C(Int, awardCnt)                                                                                         \
    C(Int, extraAwardType)                                                                                   \
    C(String, extraAwardName)                                                                                \
    C(String, extraAwardList)                                                                                \
    C(Int, extraAwardCnt)                                                                                    \
    C(String, extraAwardIcon)                                                                                \
    C(String, buffName)

// level, des, timeLength, atkIncrease, moveSpeedIncrease and addEnergy also stand in SDBuff, with
// the same types but at other positions: level is third here and second there. The two row classes
// have no common base, as StaticTable<SDMapItem> and StaticTable<SDBuff> are different types, so a
// pointer to one can't stand in for the other.
#define SDMapItem_COLUMNS(C)                                                                                 \
    C(String, id)                                                                                            \
    C(Int, type)                                                                                             \
    C(Int, level)                                                                                            \
    C(String, des)                                                                                           \
    C(Float, activeDelayTime)                                                                                \
    C(Int, timeLength)                                                                                       \
    C(Float, atkIncrease)                                                                                    \
    C(Float, moveSpeedIncrease)                                                                              \
    C(Int, addEnergy)                                                                                        \
    C(String, tranformRoleID)

// weight drives both TotalWeight and Pick. Weights 3 and 5 sum to 8: draws 1 to 3 give the first
// row and 4 to 8 the second. A weight of 0 keeps a row from being picked for draws of 1 and up.
// Raising one weight raises the total, and so lowers the share of the other rows.
#define SDRandomMapItem_COLUMNS(C)                                                                           \
    C(String, id)                                                                                            \
    C(Int, weight)                                                                                           \
    C(String, prefabPath)                                                                                    \
    C(String, pickedEftPath)

// Holds just a float list under each id, without the string and int lists of SDConstant. Reading a
// value takes two tests in this order: the row from GetData may be null, and after that
// floatValues may be too short for the index wanted.
#define SDMapItemConst_COLUMNS(C)                                                                            \
    C(String, id)                                                                                            \
    C(FloatList, floatValues)

// names is a list, so the number of names is not dataList.size(): two rows with 3 and 4 names hold
// 7. Picking a row first and then a name in it gives an even chance only when the lists are
// equally long. In this example a name in the first row would come up 1 time in 6, one in the
// second 1 time in 8.
#define SDRandomNameConfigZh_COLUMNS(C)                                                                      \
    C(String, id)                                                                                            \
    C(StringList, names)

// Has the same columns as SDRandomNameConfigZh but its own row class and store, so the number of
// rows and the length of the lists can differ between the two. A row or name index that is valid
// in one has to be tested again before use in the other. It loads right after that table and is
// not read when that one fails.
#define SDRandomNameConfigEn_COLUMNS(C)                                                                      \
    C(String, id)                                                                                            \
    C(StringList, names)

// cup is a single Int, not a range like cupCount in other tables. LoadData does not check that it
// rises from row to row, so code that compares neighbouring rows depends on the order in the file.
// The seven columns after it are strings. The name given here is the member itself, so code has to
// write samllIcon exactly as it stands.
#define SDGrade_COLUMNS(C)                                                                                   \
    C(String, id)                                                                                            \
    C(Int, cup)                                                                                              \
    C(String, name)                                                                                          \
    C(String, icon)                                                                                          \
    C(String, samllIcon)                                                                                     \
    C(String, title)                                                                                         \
    C(String, getTitle)                                                                                      \
    C(String, barBg)                                                                                         \
    C(String, effect)

// Last in the start-up list, so once InitStaticData returns true for that list, this table and the
// 32 before it are loaded. aiId ends in a small d while SDRole has aiID; the two are separate
// names in C++ and can't be swapped in code. cost, aiCnt and award are stored as read, without a
// range check in LoadData.
#define SDMatch_COLUMNS(C)                                                                                   \
    C(String, id)                                                                                            \
    C(Int, cost)                                                                                             \
    C(Int, aiCnt)                                                                                            \
    C(String, aiId)                                                                                          \
    C(String, matchName)                                                                                     \
    C(Int, award)

// Although the table is dormant, its list is still expanded into a row class and a reader entry,
// so a mistake here breaks the build like one in a loaded table. adType is a String, unlike
// atkType or hitType, which are Int, so it is compared as text and not against numbers.
#define SDAds_COLUMNS(C)                                                                                     \
    C(String, id)                                                                                            \
    C(String, adType)

// Reading one column never depends on the value of another: animalType is taken from the file
// whether transform is true or false. A row with false and 0 takes the same path as one with true
// and 2, so leaving the number out of a row with transform false would shift the reading of the
// next row.
#define SDBuff_COLUMNS(C)                                                                                    \
    C(String, id)                                                                                            \
    C(Int, level)                                                                                            \
    C(String, des)                                                                                           \
    C(Int, timeLength)                                                                                       \
    C(Float, atkIncrease)                                                                                    \
    C(Float, moveSpeedIncrease)                                                                              \
    C(Int, addEnergy)                                                                                        \
    C(Bool, transform)                                                                                       \
    C(Int, animalType)

// The id is the one column a table can't do without, because LoadData puts added.id into the map
// and its error text; without it the row class's LoadData would not compile. With nothing else in
// the list, kMinRowSize is just the least size of a String, and a row tells no more than that its
// id exists.
#define SDHomePlace_COLUMNS(C) C(String, id)

// weight has the same type as in SDRandomMapItem, but TotalWeight, Pick and Draw belong to that
// class and are not inherited here, so a draw over these rows would need its own sum and walk.
// While the table is not loaded, dataList is empty, so such a sum would be 0 and there would be no
// row to pick.
#define SDRandomBuff_COLUMNS(C)                                                                              \
    C(String, id)                                                                                            \
    C(Int, weight)
