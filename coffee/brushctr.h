#pragma once
// A paint brush station: holds the paint a cup passing under its brush takes.
#include <memory>

#include "core/Game.h"

class brushctr : public core::Component {
public:
    std::shared_ptr<core::Material> mat;

    static void describe(core::TypeBuilder<brushctr>& t);
};
