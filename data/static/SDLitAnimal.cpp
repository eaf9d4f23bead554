/*
 * Instantiates the table once to satisfy the header's extern declaration.
 */
#include "data/static/SDLitAnimal.h"

template class StaticData::StaticTable<StaticData::SDLitAnimal>;
