/*
 * Compares each watched text with the words it last said and joins the fresh or changed ones into
 * one message, so an unchanged screen sends nothing.
 */
#include "core/UIAnnouncer.h"

#include <algorithm>
#include <string_view>

#include "core/UIText.h"

namespace core {

void UIAnnouncer::watch(UIText& text) {
    // Drops any earlier entry, so a text watched twice is told once and moves to the end.
    unwatch(text);
    watched_.push_back({&text, {}, true});
}

void UIAnnouncer::unwatch(const UIText& text) {
    std::erase_if(watched_, [&](const Watched& w) { return w.text == &text; });
}

void UIAnnouncer::componentDestroyed(Component& c) {
    if (auto* text = dynamic_cast<UIText*>(&c)) unwatch(*text);
}

void UIAnnouncer::endFrame() {
    message_.clear();
    for (Watched& w : watched_) {
        const std::string& now = w.text->text();
        if (!w.fresh && w.said == now) continue;
        w.fresh = false;
        // Empty words are remembered too, so the same words coming back later are told again.
        w.said = now;
        if (now.empty()) continue;
        // Texts read as sentences: a full stop between them unless one ends its own.
        if (!message_.empty())
            message_ += std::string_view(".!?").find(message_.back()) == std::string_view::npos ? ". " : " ";
        message_ += now;
    }
    if (message_.empty()) return;
    last_ = message_;
    if (listener_) listener_(last_);
}

}  // namespace core
