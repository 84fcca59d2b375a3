#pragma once

#include "Engine/Scene/Scene.h"
#include "Engine/Serialization/AssetDatabase.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace Engine
{
    // Builds a scene from a scene file:
    //
    //     {"m_Objects": [{"m_Name": "Hero", "m_Tag": "Player", "m_Layer": 0, "m_IsActive": true,
    //                     "m_Position": {...}, "m_Rotation": {Euler degrees}, "m_Scale": {...},
    //                     "m_Components": [{"$type": "ClassName", ...fields}], "m_Children": [...]}],
    //      ...fields the runner reads}
    //
    // Every object and component is made first, inactive, so that references may point anywhere in the
    // file; then the components' fields are read; then the objects take their stored activity, which
    // runs Awake and OnEnable. A file that fails leaves nothing behind in the scene.
    class SceneLoader
    {
    public:
        // Objects nest at most this deep (a root is at depth 1); a deeper one is refused with its path.
        static constexpr size_t MAX_DEPTH = 4096;

        SceneLoader(Scene& scene, AssetDatabase& assets) : m_Scene(scene), m_Assets(assets) {}

        // `file` is the name errors use. Answers the root objects made.
        std::vector<GameObject*> Load(const nlohmann::json& document, const std::string& file);
        std::vector<GameObject*> LoadFile(const std::filesystem::path& path, const std::string& file);

    private:
        Scene& m_Scene;
        AssetDatabase& m_Assets;
    };
}
