#pragma once

namespace core {

// A playing sound as the audio backend names it; 0 is none.
using VoiceId = int;

}  // namespace core
