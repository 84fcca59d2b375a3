/*
 * Names, checks, copies and stores the animation choices that characters play. A state reference
 * hands each question to the kind it holds, an asset or a bare clip, and answers for itself when
 * it holds none.
 */
#include "Framework/Characters/AnimationAssets.h"

#include "Engine/Serialization/Archive.h"

namespace Veltrane::Runtime::Characters
{
    std::string DisplayName(const Common::NamedAsset* asset)
    {
        // Tells a missing asset from one whose name is empty, so the two stay apart in recordings.
        if (!asset) return "(none)";
        std::string name = asset->Name();
        return name.empty() ? "(unnamed)" : name;
    }

    void AnimationState::Serialize(Engine::Archive& ar)
    {
        NamedAsset::Serialize(ar);
        ar("m_Clip", m_Clip);
    }

    // The character isn't consulted: a chosen state is enough.
    bool StateTypeAsset::IsValid(const Character&) const { return m_State != nullptr; }
    std::string StateTypeAsset::Name() const { return DisplayName(m_State.get()); }
    void StateTypeAsset::Serialize(Engine::Archive& ar) { ar("m_State", m_State); }

    bool StateTypeClip::IsValid(const Character&) const { return m_Clip != nullptr; }
    std::string StateTypeClip::Name() const { return DisplayName(m_Clip.get()); }
    void StateTypeClip::Serialize(Engine::Archive& ar) { ar("m_Clip", m_Clip); }

    StateReference::StateReference(const StateReference& other)
        : m_StateType(other.m_StateType ? other.m_StateType->Clone() : nullptr)
    {
    }

    StateReference& StateReference::operator=(const StateReference& other)
    {
        // Cloning gives this holder its own kind object, while the asset inside stays shared. An
        // empty reference copies as empty.
        if (this != &other) m_StateType = other.m_StateType ? other.m_StateType->Clone() : nullptr;
        return *this;
    }

    bool StateReference::IsValid(const Character* character) const
    {
        // The null checks come first because the kind takes the character by reference.
        return character && m_StateType && m_StateType->IsValid(*character);
    }

    std::string StateReference::Name() const { return m_StateType ? m_StateType->Name() : "(none)"; }

    void StateReference::Serialize(Engine::Archive& ar) { ar("m_StateType", m_StateType); }
}
