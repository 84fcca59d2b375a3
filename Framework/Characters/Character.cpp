/*
 * Ties the parts of a character to the scene's callbacks and keeps its log of records. Enabling
 * enters it in the shared spatial hash and disabling takes it out, with combat told after each.
 * Update drives states, gestures and motion, while combat waits for LateUpdate. The parts reach
 * back through the reference given at construction, for the clock and for logging.
 */
#include "Framework/Characters/Character.h"

#include "Framework/Properties/PropertyGetGameObject.h"
#include "Framework/Services/SpatialHash.h"

#include "Engine/Scene/Scene.h"
#include "Engine/Serialization/Archive.h"

#include <vector>

namespace Veltrane::Runtime::Characters
{
    // Members are built in the order the header declares them, so a part's constructor must not
    // use parts declared after its own, such as m_Combat.
    Character::Character()
        : m_Motion(*this),
          m_States(*this),
          m_Gestures(*this),
          m_Dash(*this),
          m_Invincibility(*this),
          m_Combat(*this)
    {
    }

    Character::~Character() = default;

    Character* Character::Player(const Engine::Scene* scene)
    {
        if (!scene) scene = Engine::Scene::Current();
        if (!scene) return nullptr;
        std::vector<Character*> characters;
        scene->FindObjectsOfType(characters);
        for (Character* character : characters)
            if (character->IsPlayer()) return character;
        Engine::GameObject* tagged = scene->FindWithTag(Common::PLAYER_TAG);
        return tagged ? tagged->GetComponent<Character>() : nullptr;
    }

    void Character::Record(std::string_view category, std::string_view text) { BeginRecord(category).assign(text); }

    std::string& Character::BeginRecord(std::string_view category)
    {
        // The slot may have held an older record, so each field is written anew. Fill the returned
        // text before starting another record, which may reuse the slot.
        CharacterRecord& record = m_Records.NextWithText();
        record.Frame = Engine::Time::FrameCount();
        record.Time = Time();
        record.Category.assign(category);
        return record.Text;
    }

    std::vector<std::string> Character::RecordTexts(const std::string& category) const
    {
        std::vector<std::string> texts;
        for (const CharacterRecord& record : m_Records)
            if (record.Category == category) texts.push_back(record.Text);
        return texts;
    }

    void Character::OnEnable()
    {
        // Set before combat is told, so code run from its OnEnable already sees the character as
        // enabled; OnDisable clears it equally early.
        m_IsCharacterEnabled = true;
        Common::SpatialHashCharacters::Shared().Insert(*this);
        m_Combat.OnEnable();
    }

    void Character::OnDisable()
    {
        m_IsCharacterEnabled = false;
        Common::SpatialHashCharacters::Shared().Remove(*this);
        m_Combat.OnDisable();
    }

    void Character::Update()
    {
        m_States.Update();
        m_Gestures.Update();
        // Motion goes last, after awaiters resumed by finished state tasks have run.
        m_Motion.Apply();
    }

    void Character::LateUpdate() { m_Combat.OnLateUpdate(); }

    void Character::OnDestroy()
    {
        // Whoever awaits a state or gesture of this character is let go now, not at scene end.
        m_States.Clear();
        m_Gestures.Clear();
    }

    void Character::Serialize(Engine::Archive& ar)
    {
        // The keys name the stored fields, so renaming one would cut it off from data already
        // saved.
        ar("m_IsPlayer", m_IsPlayer);
        ar("m_TimeMode", m_TimeMode);
        ar("m_IsDead", m_IsDead);
        ar("m_DefaultReaction", m_DefaultReaction);
    }
}
