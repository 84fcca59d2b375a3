/*
 * Exercises the melee property kinds against two live characters: a hero who carries the player
 * tag, and a foe. A test equips weapons, moves transforms, sets a combat target or fills local
 * variables, and then asks a property for its value through an argument object that names self and
 * target. Some kinds read self from those arguments while others look up the player, so the tests
 * vary the arguments and the tag separately. The remaining tests cover storage as JSON, labels and
 * the catalogue texts.
 */
#include "Tests/Melee/Skill/MeleeFixture.h"

#include "Melee/Runtime/Properties/GetLocationMeleeSelfToTarget.h"
#include "Melee/Runtime/DataAssets/MeleeWeapon.h"
#include "Melee/Runtime/DataAssets/Shield.h"
#include "Melee/Runtime/DataAssets/Skill.h"
#include "Melee/Runtime/Properties/GetBoolMeleeIsBlocking.h"
#include "Melee/Runtime/Properties/GetDirectionMeleeCharacterTarget.h"
#include "Melee/Runtime/Properties/GetLocationMeleeTargetToSelf.h"
#include "Melee/Runtime/Properties/GetShieldMelee.h"
#include "Melee/Runtime/Properties/GetWeaponMelee.h"
#include "Melee/Runtime/Properties/PropertyGetSkill.h"
#include "Melee/Runtime/Properties/PropertySetSkill.h"
#include "Melee/Runtime/Variables/MeleeValues.h"

#include "Framework/Characters/Character.h"
#include "Framework/Combat/Weapon.h"
#include "Framework/Common/Catalogue.h"
#include "Framework/Properties/PropertyGetGameObject.h"
#include "Framework/Variables/Fields.h"
#include "Framework/Variables/LocalNameVariables.h"

#include "Engine/Serialization/Archive.h"
#include "Engine/Serialization/SerializationError.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace Veltrane::Runtime::Melee::Testing
{
    namespace
    {
        // A weapon of another combat module, which may bring a shield of its own.
        class PlainWeapon : public Characters::TWeapon
        {
        public:
            // Without an argument the weapon carries no shield, which lets a search for a shield
            // pass over it.
            explicit PlainWeapon(std::shared_ptr<Characters::IShield> shield = nullptr) : m_Shield(std::move(shield)) {}
            std::shared_ptr<Characters::IShield> GetShield(const Common::Args&) const override { return m_Shield; }

        private:
            std::shared_ptr<Characters::IShield> m_Shield;
        };

        // Shared starting point: hero is the tagged player and foe stands by as another character,
        // with nothing equipped by the fixture itself. Both are plain pointers, and a test may
        // point hero at a new character.
        class MeleePropertyTest : public MeleeTest
        {
        protected:
            void SetUp() override
            {
                Step();
                hero = &MakeCharacter("Hero");
                // Kinds that look up the player find the hero by this tag, even when they are
                // given empty arguments. Tests take the tag away to leave such kinds without a
                // character.
                hero->GetGameObject().SetTag(Common::PLAYER_TAG);
                foe = &MakeCharacter("Foe");
            }

            // Reads hero at the time of the call, so a test that swaps the hero equips the new
            // one. Calling it twice adds the weapons in that order.
            void Equip(std::shared_ptr<Characters::TWeapon> weapon)
            {
                hero->Combat().Equip(std::move(weapon), nullptr, Common::Args(&hero->GetGameObject()));
            }

            // Built on each call for the same reason: the arguments follow the current hero.
            Common::Args Own() const { return Common::Args(&hero->GetGameObject()); }

            Characters::Character* hero = nullptr;
            Characters::Character* foe = nullptr;
        };

        TEST_F(MeleePropertyTest, CurrentWeaponAndShieldWalkTheEquippedWeaponsInOrder)
        {
            // Two separate shields let a pointer comparison tell which weapon the answer came
            // from.
            auto meleeShield = std::make_shared<Shield>();
            auto otherShield = std::make_shared<Shield>();
            // ExpectMelee has two uses: it decides whether a melee weapon is equipped at all and,
            // through that, what the weapon property should return.
            struct Case
            {
                const char* Name;
                bool PlainFirst;
                std::shared_ptr<Shield> PlainShield;
                std::shared_ptr<Shield> MeleeShield;
                bool ExpectMelee;
                std::shared_ptr<Shield> ExpectShield;
            };
            // In the first row the weapon lookup passes over the plain weapon and finds the melee
            // one, while the shield lookup stops at the first weapon that has a shield and gives
            // otherShield. In the second row the plain weapon has none, so the search goes on to
            // meleeShield.
            const Case cases[] = {
                {"non-melee first, both shielded", true, otherShield, meleeShield, true, otherShield},
                {"non-melee first without shield", true, nullptr, meleeShield, true, meleeShield},
                {"neither shielded", true, nullptr, nullptr, true, nullptr},
                {"only a non-melee weapon", true, otherShield, nullptr, false, otherShield},
                {"nothing equipped", false, nullptr, nullptr, false, nullptr},
            };
            for (const Case& c : cases)
            {
                // A fresh character per case.
                hero->GetGameObject().SetTag("Untagged");
                // The previous hero lost its tag just before this, so that the player lookup
                // cannot land on a character armed by an earlier row.
                hero = &MakeCharacter(c.Name);
                hero->GetGameObject().SetTag(Common::PLAYER_TAG);
                // Stays null when the row equips no melee weapon, and then serves as the expected
                // answer below.
                std::shared_ptr<MeleeWeapon> melee;
                if (c.PlainFirst) Equip(std::make_shared<PlainWeapon>(c.PlainShield));
                if (c.ExpectMelee)
                {
                    melee = std::make_shared<MeleeWeapon>();
                    melee->SetShield(c.MeleeShield);
                    Equip(melee);
                }

                const Common::PropertyGetWeapon weapon = GetWeaponMeleeCharacter::Create();
                EXPECT_EQ(weapon.Get(Own()), melee) << c.Name;
                // The foe holds nothing, so a null here while the hero is armed shows that the
                // weapon is read from the arguments and not from the player.
                EXPECT_EQ(weapon.Get(Common::Args(&foe->GetGameObject())), nullptr) << c.Name;
                const Common::PropertyGetShield shield = GetShieldMeleeCurrentWeapon::Create();
                EXPECT_EQ(shield.Get(Common::Args()), c.ExpectShield) << c.Name << ": it reads the player";
            }
        }

        TEST_F(MeleePropertyTest, KindsWithoutACharacterAnswerNone)
        {
            // A bare object with no character on it: the arguments are valid but lead to no combat
            // state.
            Engine::GameObject& crate = scene.CreateGameObject("Crate");
            const Common::Args args(&crate);
            EXPECT_EQ(GetWeaponMeleeCharacter::Create().Get(args), nullptr);
            EXPECT_EQ(GetWeaponMeleeCharacter::Create().Get(Common::Args()), nullptr);
            // The weapon kind above reads self, so the crate was enough to leave it empty-handed.
            // The kinds below read the player, and they lack a character only once the tag is
            // gone.
            hero->GetGameObject().SetTag("Untagged");
            EXPECT_EQ(GetShieldMeleeCurrentWeapon::Create().Get(args), nullptr);
            EXPECT_FALSE(GetBoolMeleeIsBlocking::Create().Get(args));
            // Having no character is an ordinary answer and not an error: null for assets, false
            // for flags, and the zero vector for offsets.
            EXPECT_EQ(GetDirectionMeleeCharacterTarget::Create().Get(args), Engine::Math::Zero());
        }

        TEST_F(MeleePropertyTest, BlockingFollowsTheGuard)
        {
            auto weapon = std::make_shared<MeleeWeapon>();
            // The guard is raised with a shield at hand, so the weapon is equipped before the
            // first Raise.
            weapon->SetShield(std::make_shared<Shield>());
            Equip(weapon);
            // One property object is asked three times, so it has to look at the guard on each
            // call. A value kept from creation would fail after Raise.
            const Common::PropertyGetBool blocking = GetBoolMeleeIsBlocking::Create();
            EXPECT_FALSE(blocking.Get(Common::Args()));
            // The change of guard is asserted, because a refused Raise would make the next check
            // fail for the wrong reason.
            ASSERT_TRUE(hero->Combat().Guard().Raise());
            EXPECT_TRUE(blocking.Get(Common::Args()));
            ASSERT_TRUE(hero->Combat().Guard().Lower());
            EXPECT_FALSE(blocking.Get(Common::Args()));
        }

        TEST_F(MeleePropertyTest, TargetOffsetIsTheClampedShareOfTheWayToTheTarget)
        {
            // The way from hero to foe is (5-1, 2-0, -2-2) = (4, 2, -4). These values and their
            // halves are exact in binary, which is why the vectors can be compared with plain
            // equality.
            hero->GetGameObject().GetTransform().SetPosition({1.0f, 0.0f, 2.0f});
            foe->GetGameObject().GetTransform().SetPosition({5.0f, 2.0f, -2.0f});
            struct Case
            {
                bool HasTarget;
                float Ratio;
                Engine::Vector3 Expected;
            };
            // Ratio 0.5 gives half the way, (2, 1, -2). Ratio 1.5 is cut to 1 and gives the full
            // (4, 2, -4), and -0.25 is raised to 0 and gives no offset. Without a target the
            // offset is zero at either ratio tried.
            const Case cases[] = {
                {false, 0.5f, {0.0f, 0.0f, 0.0f}},  {false, 1.0f, {0.0f, 0.0f, 0.0f}},
                {true, 0.5f, {2.0f, 1.0f, -2.0f}},  {true, 1.0f, {4.0f, 2.0f, -4.0f}},
                {true, 0.0f, {0.0f, 0.0f, 0.0f}},   {true, 1.5f, {4.0f, 2.0f, -4.0f}},
                {true, -0.25f, {0.0f, 0.0f, 0.0f}},
            };
            for (const Case& c : cases)
            {
                // Set on every row, null included, so that no row inherits the target of the one
                // before it.
                hero->Combat().Targets().SetPrimary(c.HasTarget ? &foe->GetGameObject() : nullptr);
                const GetDirectionMeleeCharacterTarget kind(Common::GetGameObjectPlayer::Create(), c.Ratio);
                EXPECT_EQ(kind.Get(Common::Args()), c.Expected) << "target " << c.HasTarget << ", ratio " << c.Ratio;
            }
            // The preset: the player at half way.
            hero->Combat().Targets().SetPrimary(&foe->GetGameObject());
            EXPECT_EQ(GetDirectionMeleeCharacterTarget::Create().Get(Common::Args()), Engine::Vector3(2.0f, 1.0f, -2.0f));
        }

        TEST_F(MeleePropertyTest, AStoredRatioOutsideItsRangeLoadsAndActsClamped)
        {
            // With the hero at the origin and the foe 4 units along z, the expected reach is 4
            // times the clamped ratio: 0.25 gives 1, 1.5 gives 4 and -1 gives 0.
            hero->GetGameObject().GetTransform().SetLocalPosition(Engine::Vector3(0.0f));
            foe->GetGameObject().GetTransform().SetLocalPosition(Engine::Vector3(0.0f, 0.0f, 4.0f));
            hero->Combat().Targets().SetPrimary(&foe->GetGameObject());
            const std::pair<double, float> cases[] = {{0.25, 1.0f}, {1.5, 4.0f}, {-1.0, 0.0f}};
            for (const auto& [ratio, reach] : cases)
            {
                Common::PropertyGetDirection read;
                // Only the kind and its ratio are stored, so the character to read keeps its
                // default. The label checked next shows that this default is the player.
                Engine::FromJson(nlohmann::json{{"m_Property", {{"$type", "GetDirectionMeleeCharacterTarget"}, {"m_Ratio", ratio}}}},
                                 read, "Shot.json");
                EXPECT_EQ(read.String(), "Player Target");
                EXPECT_EQ(read.Get(Common::Args()), Engine::Vector3(0.0f, 0.0f, reach)) << ratio;
            }
        }

        TEST_F(MeleePropertyTest, SetSkillNoneIgnoresWritesAndReadsNone)
        {
            auto skill = std::make_shared<Skill>();
            const PropertySetSkill setter;
            // A setter that was given no kind holds SetSkillNone. The rest of the test is about
            // that kind, so it stops here if the default is another.
            ASSERT_NE(dynamic_cast<const SetSkillNone*>(&setter.Property()), nullptr);
            setter.Set(skill, Own());
            // The same write once more through a bare object pointer, since callers may pass
            // either form. Neither write may leave anything for the reads below.
            setter.Set(skill, &hero->GetGameObject());
            EXPECT_EQ(setter.Get(Own()), nullptr);
            EXPECT_EQ(setter.Get(&hero->GetGameObject()), nullptr);
            EXPECT_EQ(setter.String(), "(none)");
        }

        TEST_F(MeleePropertyTest, SkillVariableKindsWriteAndReadOnlySkills)
        {
            // The variables live on the hero, so a local-name field finds them through whichever
            // object is passed as the context.
            auto& variables = hero->GetGameObject().AddComponent<Variables::LocalNameVariables>();
            // Move begins as a skill variable without a skill, and Guard as a shield variable that
            // is already filled. They give the tests below one variable of the right type and one
            // of the wrong type.
            variables.Add("Move", std::make_unique<ValueSkill>());
            variables.Add("Guard", std::make_unique<ValueShield>(std::make_shared<Shield>()));
            auto skill = std::make_shared<Skill>();

            // The field stores only a type and a name. The variable itself is looked up when Set
            // or Get is called.
            const PropertySetSkill setter(
                std::make_unique<SetSkillLocalName>(Variables::FieldSetLocalName(ValueSkill::TYPE_ID, "Move")));
            setter.Set(skill, &hero->GetGameObject());
            // Read straight from the component, so the write is proved without relying on the
            // setter's own Get.
            EXPECT_EQ(variables.Get("Move").GetAsset<Skill>(), skill);
            EXPECT_EQ(setter.Get(Own()), skill);

            const PropertyGetSkill move(
                std::make_unique<GetSkillLocalName>(Variables::FieldGetLocalName(ValueSkill::TYPE_ID, "Move")));
            EXPECT_EQ(move.Get(Own()), skill);
            // A variable that holds a shield, or none at all, reads as no skill.
            for (const char* name : {"Guard", "Missing"})
            {
                const PropertyGetSkill other(
                    std::make_unique<GetSkillLocalName>(Variables::FieldGetLocalName(ValueSkill::TYPE_ID, name)));
                EXPECT_EQ(other.Get(Own()), nullptr) << name;
                const PropertySetSkill otherSetter(
                    std::make_unique<SetSkillLocalName>(Variables::FieldSetLocalName(ValueSkill::TYPE_ID, name)));
                EXPECT_EQ(otherSetter.Get(Own()), nullptr) << name;
            }
            // The shield variable keeps its own class: a skill written there is stored as none.
            const PropertySetSkill intoShield(
                std::make_unique<SetSkillLocalName>(Variables::FieldSetLocalName(ValueSkill::TYPE_ID, "Guard")));
            // This write empties the shield variable, so it has to come after the loop above,
            // which needs Guard to hold a shield.
            intoShield.Set(skill, Own());
            EXPECT_TRUE(variables.Get("Guard").IsNone());

            // Shield kinds read the other way round.
            const Common::PropertyGetShield guard(
                std::make_unique<GetShieldLocalName>(Variables::FieldGetLocalName(ValueShield::TYPE_ID, "Move")));
            EXPECT_EQ(guard.Get(Own()), nullptr);
        }

        TEST_F(MeleePropertyTest, KindsAreStoredUnderTheirClassNames)
        {
            // This kind is not the setter's default, so finding it again after loading proves that
            // the class came from the stored name.
            PropertySetSkill written(
                std::make_unique<SetSkillGlobalList>(Variables::FieldSetGlobalList(ValueSkill::TYPE_ID)));
            const nlohmann::json stored = Engine::ToJson(written);
            EXPECT_EQ(stored.at("m_Property").at("$type"), "SetSkillGlobalList");
            PropertySetSkill read;
            Engine::FromJson(stored, read, "Node.json");
            EXPECT_NE(dynamic_cast<const SetSkillGlobalList*>(&read.Property()), nullptr);

            Common::PropertyGetWeapon weapon;
            // The doubled braces matter: a list of pairs that start with a string becomes a JSON
            // object, while a single pair would become an array of two strings. The type name
            // alone is enough to load, and other fields keep their defaults.
            Engine::FromJson(nlohmann::json{{"m_Property", {{"$type", "GetWeaponMeleeCharacter"}}}}, weapon, "Node.json");
            EXPECT_EQ(weapon.String(), "Self Melee Weapon");
            Common::PropertyGetShield shield;
            Engine::FromJson(nlohmann::json{{"m_Property", {{"$type", "GetShieldLocalName"}}}}, shield, "Node.json");
            EXPECT_NE(dynamic_cast<const GetShieldLocalName*>(&shield.Property()), nullptr);
            // A skill kind is no weapon kind.
            Common::PropertyGetWeapon wrong;
            // The name belongs to a kind that exists for skills, so what is refused here is its
            // use in a weapon slot.
            EXPECT_THROW(Engine::FromJson(nlohmann::json{{"m_Property", {{"$type", "GetSkillInstance"}}}}, wrong, "Node.json"),
                         Engine::SerializationError);
        }

        TEST_F(MeleePropertyTest, InstanceKindsAndPresetsHaveTheirDefaultsAndLabels)
        {
            auto weapon = std::make_shared<MeleeWeapon>();
            // The labels are held as strings of their own, because the properties they are taken
            // from are temporaries that are gone before the loop runs.
            struct Case
            {
                std::string Label;
                std::string Expected;
            };
            // Kinds without an asset are labelled (none), while kinds that look something up
            // describe the lookup, even when it would find nothing at the moment.
            const Case cases[] = {
                {PropertyGetSkill().String(), "(none)"},
                {GetSkillInstance::Create().String(), "(none)"},
                {GetShieldMeleeInstance::Create().String(), "(none)"},
                {GetWeaponMeleeInstance::Create().String(), "(none)"},
                {Common::PropertyGetShield().String(), "(none)"},
                {Common::PropertyGetWeapon().String(), "(none)"},
                {GetShieldMeleeCurrentWeapon::Create().String(), "Current Shield"},
                {GetWeaponMeleeCharacter::Create().String(), "Self Melee Weapon"},
                {GetBoolMeleeIsBlocking::Create().String(), "Player Blocking"},
                {GetDirectionMeleeCharacterTarget::Create().String(), "Player Target"},
                {GetLocationMeleeSelfToTarget::Create().String(), "Self to Target"},
                {GetLocationMeleeTargetToSelf::Create().String(), "Target to Self"},
                {SetSkillNone::Create().String(), "(none)"},
            };
            for (const Case& c : cases) EXPECT_EQ(c.Label, c.Expected);

            // Instance kinds answer their asset whatever the context.
            EXPECT_EQ(GetWeaponMeleeInstance::Create(weapon).Get(Common::Args()), weapon);
            // The foe has nothing equipped, so the weapon can only come from the property itself.
            EXPECT_EQ(GetWeaponMeleeInstance::Create(weapon).Get(&foe->GetGameObject()), weapon);
            EXPECT_EQ(Common::PropertyGetWeapon().Get(Own()), nullptr);
            EXPECT_EQ(Common::PropertyGetShield().Get(Own()), nullptr);
        }

        TEST_F(MeleePropertyTest, LocationKindsTrackBetweenSelfAndTarget)
        {
            // The two ends lie 4 units apart on z, which makes the gap of one unit easy to read in
            // the results.
            hero->GetGameObject().GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
            foe->GetGameObject().GetTransform().SetPosition({0.0f, 0.0f, 4.0f});
            const Common::PropertyGetLocation selfToTarget = GetLocationMeleeSelfToTarget::Create();
            const Common::PropertyGetLocation targetToSelf = GetLocationMeleeTargetToSelf::Create();

            // One step short of the other end, on the line between them.
            const Common::Args pair(&hero->GetGameObject(), &foe->GetGameObject());
            // Going from 0 towards 4 and stopping one unit short gives 3. The opposite direction
            // on the next line goes from 4 towards 0 and gives 1.
            EXPECT_EQ(selfToTarget.Get(pair).Position(), Engine::Vector3(0.0f, 0.0f, 3.0f));
            EXPECT_EQ(targetToSelf.Get(pair).Position(), Engine::Vector3(0.0f, 0.0f, 1.0f));

            // Self and target the same object: a location from it to itself, at its position.
            foe->GetGameObject().GetTransform().SetPosition({2.0f, 0.0f, 2.0f});
            for (const Common::PropertyGetLocation* kind : {&selfToTarget, &targetToSelf})
            {
                const Common::Location alone = kind->Get(&foe->GetGameObject());
                // The one-unit gap must not be applied when both ends coincide, or the answer
                // would drift off the object. There is no direction between the ends either, and
                // the location carries no rotation.
                EXPECT_EQ(alone.Position(), Engine::Vector3(2.0f, 0.0f, 2.0f)) << kind->String();
                EXPECT_FALSE(alone.HasRotation()) << kind->String();
            }
        }

        TEST_F(MeleePropertyTest, KindsCarryTheirCatalogueTexts)
        {
            struct Case
            {
                const char* Kind;
                const char* Title;
                const char* Category;
                const char* Description;
                bool HideLabels;
            };
            // Texts are compared letter for letter, so a change of wording in a kind has to be
            // repeated here. In every row the category path ends with the title.
            const Case cases[] = {
                {"GetSkillInstance", "Skill", "Skill", "A reference to an Skill asset", true},
                {"GetSkillLocalList", "Local List Variable", "Variables/Local List Variable",
                 "Returns the Skill value of a Local List Variable", true},
                {"SetSkillGlobalName", "Global Name Variable", "Variables/Global Name Variable",
                 "Sets the Skill value of a Global Name Variable", true},
                {"SetSkillNone", "None", "None", "Don't save on anything", false},
                {"GetShieldMeleeCurrentWeapon", "Current Melee Weapon", "Melee/Current Melee Weapon",
                 "A reference to the Shield from the current Melee Weapon asset", true},
                {"GetShieldGlobalList", "Global List Variable", "Variables/Global List Variable",
                 "Returns the Shield value of a Global List Variable", true},
                {"GetMeleeWeaponLocalName", "Melee Local Name Variable", "Variables/Melee Local Name Variable",
                 "Returns the Melee Weapon value of a Local Name Variable", true},
                {"GetWeaponMeleeCharacter", "Current Equipped", "Melee/Current Equipped",
                 "A reference to a Melee Weapon asset equipped by the specified Character", false},
                {"GetDirectionMeleeCharacterTarget", "Character Target", "Melee/Character Target",
                 "A midpoint Vector3 offset between the chosen character and its combat target", false},
                {"GetLocationMeleeTargetToSelf", "Target to Self Location", "Melee/Target to Self Location",
                 "The position and rotation of the Target towards Self", false},
                {"ValueMeleeWeapon", "Melee Weapon", "Melee/Melee Weapon", "", false},
            };
            // Kept in a local because found points into it; the pointer would dangle if the
            // catalogue were built inside the loop.
            const nlohmann::json catalogue = Common::CatalogueJson();
            for (const Case& c : cases)
            {
                const nlohmann::json* found = nullptr;
                // Reading the name with a fallback lets an entry without one be skipped where a
                // strict lookup would throw. The scan does not stop at a match, so the last entry
                // of that name is the one checked.
                for (const nlohmann::json& entry : catalogue)
                    if (entry.value("Name", "") == c.Kind) found = &entry;
                ASSERT_NE(found, nullptr) << c.Kind;
                EXPECT_EQ(found->value("Title", ""), c.Title) << c.Kind;
                EXPECT_EQ(found->value("Category", ""), c.Category) << c.Kind;
                // A missing description reads as an empty string, so the ValueMeleeWeapon row
                // accepts an entry with either.
                EXPECT_EQ(found->value("Description", ""), c.Description) << c.Kind;
                // The label flag is taken from the catalogue's extras for the kind, apart from the
                // JSON that supplies the texts.
                EXPECT_EQ(Common::Catalogue::Instance().FindExtras(c.Kind)->HideLabels, c.HideLabels) << c.Kind;
            }
            for (const nlohmann::json& entry : catalogue)
            {
                if (entry.value("Name", "") != "GetBoolMeleeIsBlocking") continue;
                // The order of the keywords counts, since they are compared as arrays. The extra
                // parentheses keep the macro from splitting its argument at the commas inside the
                // braces.
                EXPECT_EQ(entry.at("Keywords"), (nlohmann::json{"Melee", "Defend", "Block"}));
            }
        }
    }
}
