#pragma once

#include "Framework/Common/Args.h"
#include "Framework/Properties/PropertyGetBool.h"
#include "Framework/Properties/PropertyGetGameObject.h"

#include <string>

namespace Veltrane::Runtime::Melee
{
    // Whether a character's guard is raised; false without a character. Stored field: m_Character
    // (the player). Label "{character} Blocking".
    class GetBoolMeleeIsBlocking : public Common::PropertyTypeGetBool
    {
    public:
        GetBoolMeleeIsBlocking();
        explicit GetBoolMeleeIsBlocking(Common::PropertyGetGameObject character) : m_Character(std::move(character)) {}

        bool Get(const Common::Args& args) const override;
        std::string String() const override { return m_Character.String() + " Blocking"; }
        void Serialize(Engine::Archive& ar) override { ar("m_Character", m_Character); }

        // Reads whether the player is blocking.
        static Common::PropertyGetBool Create();

    private:
        Common::PropertyGetGameObject m_Character;
    };
}
