/*
 * Feeds the input to the audio clip decoder under an .ogg path.
 */
#include "FuzzSupport.h"

#include "engine/audio/AudioClip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzz::DecodeAsset<engine::AudioClip>("Assets/ABData/Audios/Fuzz.ogg", data, size);
}
