/*
 * Holds the field list of AllKinds, the registration of the test classes under their stored names,
 * and the location of the data files.
 */
#include "Tests/Engine/Serialization/TestTypes.h"

#include "Engine/Serialization/TypeRegistry.h"

namespace SerializationTests
{
    // Serves both reading and writing. A field missing from this list would be neither stored nor
    // restored, and the round trip test would then find it at its default.
    void AllKinds::Serialize(Engine::Archive& ar)
    {
        ar("m_Flag", m_Flag);
        ar("m_Int8", m_Int8);
        ar("m_UInt8", m_UInt8);
        ar("m_Int16", m_Int16);
        ar("m_UInt16", m_UInt16);
        ar("m_Int32", m_Int32);
        ar("m_UInt32", m_UInt32);
        ar("m_Int64", m_Int64);
        ar("m_UInt64", m_UInt64);
        ar("m_Float", m_Float);
        ar("m_Double", m_Double);
        ar("m_Text", m_Text);
        ar("m_Id", m_Id);
        ar("m_Property", m_Property);
        ar("m_Vector2", m_Vector2);
        ar("m_Vector3", m_Vector3);
        ar("m_Vector4", m_Vector4);
        ar("m_Rotation", m_Rotation);
        ar("m_Color", m_Color);
        ar("m_Mode", m_Mode);
        ar("m_Phase", m_Phase);
        ar("m_Numbers", m_Numbers);
        ar("m_Bits", m_Bits);
        ar("m_Table", m_Table);
        ar("m_Triple", m_Triple);
        ar("m_Maybe", m_Maybe);
        ar("m_Inner", m_Inner);
        ar("m_Inners", m_Inners);
    }

    void RegisterTestTypes()
    {
        Engine::TypeRegistry& registry = Engine::TypeRegistry::Instance();
        registry.Register<Circle, Shape>("Test.Circle", {.Title = "Circle", .Category = "Shapes", .Version = 2});
        registry.Register<Square, Shape>("Test.Square", {.Title = "Square", .Category = "Shapes"});
        // The factory fills m_Ports, which Serialize does not store, so an object made by
        // construction alone would lack them.
        registry.Register<Ported, Shape>("Test.Ported", {}, [] {
            auto shape = std::make_unique<Ported>();
            shape->m_Ports = {"In", "Out"};
            return shape;
        });
        // No base is given, so this class is known by name but cannot stand in for a Shape or an
        // Asset.
        registry.Register<Unrelated>("Test.Unrelated");
        registry.Register<WeaponAsset, Engine::Asset>("Test.Weapon");
        registry.Register<SkillAsset, Engine::Asset>("Test.Skill");
    }

    // The source folder comes from a macro set by the build, so the data is read in place and not
    // from a copy.
    std::string DataFolder() { return std::string(VELTRANE_SOURCE_DIR) + "/Tests/Data/Serialization"; }
}
