#pragma once

#include <memory>

namespace Engine
{
    class Scene;

    // A scene service holding the implementation installed in place of a recorded stand-in.
    template <class TInterface>
    struct ServiceSlot
    {
        explicit ServiceSlot(Scene&) {}
        std::shared_ptr<TInterface> Installed;
    };
}
