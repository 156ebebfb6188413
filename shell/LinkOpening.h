#pragma once
// Links that the player follows: "More games" and "Rate us".
#include <string>

namespace shell {

// The message shown when no link opener took the link.
inline constexpr const char* kLinkFailedMessage = "Couldn't open the link";
inline constexpr float kLinkMessageSeconds = 2.0f;

// Opens `url` with the platform. When nothing can open it, the player is told
// so by a short message on screen rather than by nothing happening.
void openLink(const std::string& url);

}  // namespace shell
