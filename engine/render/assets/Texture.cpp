/*
 * Numbers textures from 1 through one shared counter and raises the version on each size set, even
 * an unchanged one.
 */
#include "engine/render/assets/Texture.h"

namespace engine {

namespace {

uint64_t NextInstanceId() {
    static uint64_t next = 0;
    return ++next;
}

} // namespace

Texture::Texture() : instanceId_(NextInstanceId()) {}

void Texture::SetSize(int width, int height) {
    width_ = width;
    height_ = height;
    MarkChanged();
}

} // namespace engine
