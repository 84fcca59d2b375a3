#pragma once

#include "Engine/Serialization/Enum.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace Veltrane::Runtime::Characters
{
    enum class Limb : int32_t
    {
        ArmLeft = 0,
        ArmRight = 1,
        LegLeft = 2,
        LegRight = 3,
    };
    VELTRANE_ENUM(Limb, {{Limb::ArmLeft, "ArmLeft"},
                         {Limb::ArmRight, "ArmRight"},
                         {Limb::LegLeft, "LegLeft"},
                         {Limb::LegRight, "LegRight"}})

    // Which of the four limbs an action holds. An attack or a reaction holds them all; the guard
    // refuses to rise while any of them is held.
    class BusyLimbs
    {
    public:
        static constexpr size_t LIMB_COUNT = 4;

        // A limb outside the four is an Engine::ArgumentOutOfRange.
        bool IsBusy(Limb limb) const;
        void SetBusy(Limb limb, bool busy);

        void MakeAllBusy() { m_Busy.fill(true); }
        void MakeAllAvailable() { m_Busy.fill(false); }
        bool AnyBusy() const;
        bool AreAllAvailable() const { return !AnyBusy(); }

    private:
        static size_t Index(Limb limb);
        std::array<bool, LIMB_COUNT> m_Busy{};
    };
}
