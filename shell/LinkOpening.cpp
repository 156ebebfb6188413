/*
 * Hands a link to the engine's UrlOpener service, and puts a timed text on screen when there is no
 * such service or it reports failure.
 */
#include "shell/LinkOpening.h"

#include "core/Game.h"
#include "core/UrlOpener.h"

namespace shell {

namespace {

// Also the path looked up before a message is made, so the two uses must stay the same name.
constexpr const char* kMessageName = "LinkMessage";

void showMessage() {
    core::Engine& engine = core::engine();
    if (engine.findPath(kMessageName)) return;  // one is on screen already
    core::GameObject& message = engine.createObject(kMessageName);
    auto& rect = message.addComponent<core::UIRect>();
    rect.anchor = {0.5f, 0.5f};
    rect.size = {560, 90};
    message.addComponent<core::UIImage>().color = {0.1f, 0.1f, 0.12f, 0.85f};
    auto& text = message.addComponent<core::UIText>();
    text.setText(kLinkFailedMessage);
    text.fontSize = 34;
    // The delayed destroy frees the name again, so a later failure can show its own message.
    engine.destroy(message, kLinkMessageSeconds);
}

}  // namespace

void openLink(const std::string& url) {
    auto* opener = core::engine().findService<core::UrlOpener>();
    if (!opener || !opener->open(url)) showMessage();
}

}  // namespace shell
