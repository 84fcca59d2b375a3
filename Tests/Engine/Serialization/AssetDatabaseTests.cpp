/*
 * Loads JSON assets from the test data folder through Engine::AssetDatabase and checks sharing,
 * references between files and the handling of broken files. The test classes are registered once
 * before the first test, because the files name their classes by "$type". Each test gets its own
 * database, so counts of loaded assets cover only what that test caused. Expected values and
 * messages mirror the data files, and the two have to change together.
 */
#include "Engine/Serialization/Archive.h"
#include "Engine/Serialization/AssetDatabase.h"
#include "Engine/Serialization/Json.h"
#include "Tests/Engine/Serialization/TestTypes.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>

using namespace SerializationTests;
using nlohmann::json;

namespace
{
    class AssetDatabaseTest : public ::testing::Test
    {
    protected:
        // GoogleTest runs this once for the whole suite, before the first database is constructed.
        static void SetUpTestSuite() { RegisterTestTypes(); }

        Engine::AssetDatabase m_Assets{DataFolder() + "/Content"};
    };

    // Requests the file as a SkillAsset whatever it holds and returns the error message, or "no
    // error" if loading succeeds, which equals none of the expected messages.
    std::string LoadError(Engine::AssetDatabase& assets, const std::string& path)
    {
        try
        {
            assets.Load<SkillAsset>(path);
        }
        catch (const Engine::SerializationError& error)
        {
            return error.what();
        }
        return "no error";
    }
}

TEST_F(AssetDatabaseTest, LoadsEachFileOnceAndSharesIt)
{
    std::shared_ptr<SkillAsset> slash = m_Assets.Load<SkillAsset>("Skills/Slash.json");
    ASSERT_NE(slash, nullptr);
    EXPECT_EQ(slash->Path(), "Skills/Slash.json");
    EXPECT_EQ(slash->m_Power, 40.5f);
    EXPECT_EQ(slash->m_Charges, 3);
    ASSERT_NE(slash->m_Weapon, nullptr);
    EXPECT_EQ(slash->m_Weapon->m_Name, "Sword");
    EXPECT_EQ(slash->m_Weapon->Path(), "Weapons/Sword.json");
    ASSERT_EQ(slash->m_Shapes.size(), 2u);
    // The list holds Shape pointers, so the cast shows that the class named in the file was
    // created and not merely some shape.
    EXPECT_NE(dynamic_cast<Square*>(slash->m_Shapes[1].get()), nullptr);

    std::shared_ptr<SkillAsset> thrust = m_Assets.Load<SkillAsset>("Skills/Thrust.json");
    // These compare pointers: both skills must hold the same weapon object, not two equal ones.
    EXPECT_EQ(thrust->m_Weapon, slash->m_Weapon);
    EXPECT_EQ(thrust->m_Next, slash);
    // Fields the file omits keep their defaults.
    EXPECT_EQ(thrust->m_Power, 10.0f);

    // A path is normalised before the lookup, so "./" and a doubled slash lead to the asset
    // already loaded and not to a second copy.
    EXPECT_EQ(m_Assets.Load<SkillAsset>("./Skills//Slash.json"), slash);
    EXPECT_EQ(m_Assets.Load<WeaponAsset>("Weapons/Sword.json"), slash->m_Weapon);
    // Three files: the two skills, and the sword that was first loaded through a reference.
    EXPECT_EQ(m_Assets.LoadedCount(), 3u);
    EXPECT_TRUE(m_Assets.IsLoaded("Weapons/Sword.json"));
}

TEST_F(AssetDatabaseTest, WritesAssetReferencesByPathAndReadsThemBack)
{
    std::shared_ptr<SkillAsset> slash = m_Assets.Load<SkillAsset>("Skills/Slash.json");
    json written = Engine::ToJson(*slash);
    // Serialize lists only fields, so the class name has to be added by hand before comparing with
    // the whole file. The comparison also requires the file to spell out each field, defaults
    // included.
    written["$type"] = "Test.Skill";
    EXPECT_EQ(written, Engine::ReadJsonFile(DataFolder() + "/Content/Skills/Slash.json"));

    // Gives a plain FromJson call the database it needs to turn a stored path back into the shared
    // asset.
    Engine::ArchiveContext context(&m_Assets);
    SkillAsset copy;
    Engine::FromJson(written, copy, "Copy.json", &context);
    EXPECT_EQ(copy.m_Weapon, slash->m_Weapon);

    // Without a database there is nothing to resolve the reference with.
    SkillAsset orphan;
    try
    {
        Engine::FromJson(written, orphan, "Copy.json");
        FAIL() << "an asset reference resolved without a database";
    }
    catch (const Engine::SerializationError& error)
    {
        EXPECT_STREQ(error.what(), "Copy.json: /m_Weapon/$asset: asset references need an asset database");
    }

    // An asset made in code has no path to refer to it by.
    SkillAsset made;
    // The weapon was never loaded, so its path is not set and there is nothing to write that could
    // be read back.
    made.m_Weapon = std::make_shared<WeaponAsset>();
    EXPECT_THROW(Engine::ToJson(made), Engine::SerializationError);
}

TEST_F(AssetDatabaseTest, MalformedInputsFailNamingFileAndFieldAndCacheNothing)
{
    // An absolute path, which must be refused just like one that climbs out with "..".
    const std::string outside = DataFolder() + "/Outside.json";
    struct Case
    {
        std::string Path;
        std::string Error;
    };
    // Each message names the file that holds the fault. Loading CycleA reports CycleB, since it is
    // B's reference back to A that closes the loop. A missing Axe.json is blamed on the file that
    // refers to it, or on itself when requested directly. In IntegerOutOfRange, 300 does not fit
    // the uint8_t behind m_Charges.
    const Case cases[] = {
        {"Bad/Malformed.json",
         "Content/Bad/Malformed.json: malformed JSON at line 3, column 14: syntax error while parsing value - "
         "unexpected '}'; expected '[', '{', or a literal"},
        {"Bad/NotAnObject.json", "Content/Bad/NotAnObject.json: expected an object, got an array"},
        {"Bad/UnknownClass.json", "Content/Bad/UnknownClass.json: /m_Shapes/0/$type: unknown class 'Test.Hexagon'"},
        {"Bad/NotAnAsset.json", "Content/Bad/NotAnAsset.json: /$type: class 'Test.Circle' is not an Asset"},
        {"Bad/WrongType.json", "Content/Bad/WrongType.json: /m_Shapes/1/m_Radius: expected a number, got a string"},
        {"Bad/WrongClassForField.json",
         "Content/Bad/WrongClassForField.json: /m_Weapon/$asset: asset 'Skills/Slash.json' of class 'Test.Skill' "
         "is not a Test.Weapon"},
        {"Bad/MissingAsset.json", "Content/Bad/MissingAsset.json: /m_Weapon/$asset: missing asset 'Weapons/Axe.json'"},
        {"Weapons/Axe.json", "Content/Weapons/Axe.json: missing asset 'Weapons/Axe.json'"},
        {"Bad/SelfReference.json",
         "Content/Bad/SelfReference.json: /m_Next/$asset: asset reference cycle: Bad/SelfReference.json -> "
         "Bad/SelfReference.json"},
        {"Bad/CycleA.json",
         "Content/Bad/CycleB.json: /m_Next/$asset: asset reference cycle: Bad/CycleA.json -> Bad/CycleB.json -> "
         "Bad/CycleA.json"},
        {"Bad/Escape.json",
         "Content/Bad/Escape.json: /m_Weapon/$asset: asset path '../Outside.json' leaves the content folder"},
        {"../Outside.json", "Content/../Outside.json: asset path '../Outside.json' leaves the content folder"},
        {outside, fmt::format("{0}: asset path '{0}' leaves the content folder", outside)},
        {"Bad/IntegerOutOfRange.json",
         "Content/Bad/IntegerOutOfRange.json: /m_Charges: expected an integer in [0, 255], got 300"},
        {"Bad/PowerOutOfRange.json", "Content/Bad/PowerOutOfRange.json: /m_Power: expected a value in [0, 100], got 150"},
    };
    // Twice: a failure leaves no trace that would change the next attempt.
    for (int pass = 0; pass < 2; ++pass)
        for (const Case& c : cases)
        {
            EXPECT_EQ(LoadError(m_Assets, c.Path), c.Error) << c.Path;
            // This also asks about paths outside the content folder, so IsLoaded has to answer
            // false for them and not throw.
            EXPECT_FALSE(m_Assets.IsLoaded(c.Path)) << c.Path;
        }
    // CycleB was loaded only on behalf of CycleA, and it must be dropped along with it.
    EXPECT_FALSE(m_Assets.IsLoaded("Bad/CycleB.json"));

    // What did load completely on the way stays shared; nothing else is kept.
    EXPECT_TRUE(m_Assets.IsLoaded("Weapons/Sword.json"));
    // WrongClassForField refers to this skill as a weapon. The skill and its sword load completely
    // before the class is refused, so both stay.
    EXPECT_TRUE(m_Assets.IsLoaded("Skills/Slash.json"));
    EXPECT_EQ(m_Assets.LoadedCount(), 2u);

    // Asking for the wrong class at the top.
    try
    {
        // The skill is already loaded at this point, so the class has to be checked for shared
        // assets too, not only when a file is read.
        m_Assets.Load<WeaponAsset>("Skills/Slash.json");
        FAIL() << "a skill was answered as a weapon";
    }
    catch (const Engine::SerializationError& error)
    {
        EXPECT_STREQ(error.what(), "Content/Skills/Slash.json: class 'Test.Skill' is not a Test.Weapon");
    }
}
