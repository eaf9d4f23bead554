/*
 * Hashes the name once and compares that hash, not the text, with both stored hashes.
 */
#include "engine/animation/AnimatorStateInfo.h"

#include "engine/animation/Animator.h"

namespace engine {

bool AnimatorStateInfo::IsName(std::string_view name) const {
    int hash = Animator::StringToHash(name);
    return hash == shortNameHash || hash == fullPathHash;
}

} // namespace engine
