#pragma once

#include "Engine/Core/Math.h"

namespace Engine
{
    class Archive;
}

namespace Veltrane::Runtime::Common
{
    // A source of a two-axis input, chosen by class in the editor and held by an input slot. Its owner
    // starts it up when the owner starts, updates and reads it (once per frame in the owner's update),
    // and disposes it when the owner is disposed or destroyed; all on the main thread.
    class TInputValueVector2
    {
    public:
        virtual ~TInputValueVector2() = default;

        virtual void OnStartup() {}
        virtual void OnDispose() {}
        virtual void OnUpdate() {}
        virtual Engine::Vector2 Read() const = 0;

        virtual void Serialize(Engine::Archive&) {}
    };

    // No input: always (0, 0).
    class InputValueVector2None final : public TInputValueVector2
    {
    public:
        Engine::Vector2 Read() const override { return Engine::Vector2{0.0f}; }
    };
}
