#pragma once

#include "Framework/Common/ICancellable.h"

#include "Engine/Scene/Scene.h"
#include "Engine/Time/Time.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace Veltrane::Runtime::Common::PlatformTesting
{
    // Binary fractions keep the float clocks exact.
    inline constexpr float FRAME = 1.0f / 64.0f;

    // A cancellation flag a test sets by hand.
    class Flag : public ICancellable
    {
    public:
        bool IsCancelled() const override { return Cancelled; }
        bool Cancelled = false;
    };

    // A fresh scene (and so fresh clocks and scheduler) per test, and a journal for what ran.
    class PlatformTest : public ::testing::Test
    {
    protected:
        void Step(int frames = 1)
        {
            for (int i = 0; i < frames; ++i) m_Scene.Step(FRAME);
        }

        static int64_t Frame() { return Engine::Time::FrameCount(); }

        void Note(std::string line) { m_Journal.push_back(std::move(line)); }

        Engine::Scene m_Scene;
        std::vector<std::string> m_Journal;
    };
}
