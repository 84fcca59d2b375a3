/*
 * Keeps the dodge window as two times on the character's clock and compares them with the current
 * time when asked, so nothing has to run to close it. OnDodge does not check the window itself;
 * that is the caller's part.
 */
#include "Framework/Characters/Dash.h"

#include "Framework/Characters/Character.h"
#include "Framework/Combat/Combat.h"
#include "Framework/Combat/Weapon.h"

#include <memory>
#include <vector>

namespace Veltrane::Runtime::Characters
{
    bool Dash::IsDodge() const
    {
        const float now = m_Character->Time();
        return now >= m_DodgeStart && now < m_DodgeEnd;
    }

    void Dash::SetDodge(float duration)
    {
        m_DodgeStart = m_Character->Time();
        m_DodgeEnd = m_DodgeStart + duration;
    }

    void Dash::OnDodge(const Common::Args& args)
    {
        ++m_DodgeCount;
        Engine::GameObject* attacker = args.Self();
        m_Character->Record("Dash", "Dodge from " + (attacker ? attacker->Name() : std::string("(none)")));
        EventDodge.Invoke(args);
        // A copy: a dodge run may equip or unequip.
        std::vector<std::shared_ptr<TWeapon>> weapons;
        // Holding the assets by shared pointer also keeps a weapon alive if an earlier run
        // unequips it.
        for (const EquippedWeapon& equipped : m_Character->Combat().Weapons()) weapons.push_back(equipped.Asset);
        for (const std::shared_ptr<TWeapon>& weapon : weapons) weapon->RunOnDodge(*m_Character, args);
    }
}
