/*
 * Holds a scene's skybox, ambient and fog settings and logs their changes. Each setter passes its
 * field through Assign and writes a "render" record to the scene only when the value differs, so
 * the records list real changes in the order they were made.
 */
#include "Engine/Rendering/LightingEnvironment.h"

#include "Engine/Rendering/Material.h"
#include "Engine/Scene/Scene.h"

#include <fmt/format.h>

namespace Engine
{
    namespace
    {
        // Sets the field and answers true when the value is new.
        template <class T>
        bool Assign(T& field, const T& value)
        {
            // The comparison is exact, so a float that differs in its last bit counts as new, and
            // NaN, which never equals itself, is recorded each time.
            if (field == value) return false;
            field = value;
            return true;
        }

        std::string EnumText(FogMode mode)
        {
            const std::string_view name = EnumToString(mode);
            // A mode without a name is written as its number.
            return name.empty() ? std::to_string(static_cast<int32_t>(mode)) : std::string(name);
        }
    }

    std::string DescribeColor(const Color& color)
    {
        // Three significant digits are kept, so 0.12345 reads 0.123 and two slightly different
        // colours can read alike.
        return fmt::format("({:.3g}, {:.3g}, {:.3g}, {:.3g})", color.r, color.g, color.b, color.a);
    }

    void LightingEnvironment::Record(const std::string& text) { m_Scene.Record("render", text); }

    void LightingEnvironment::SetSkybox(std::shared_ptr<Material> material)
    {
        // The name is read after the assignment, so it is the new material's. Pointers are
        // compared, so another material with the same name is still a change.
        if (Assign(m_Skybox, material)) Record("skybox " + (m_Skybox ? m_Skybox->Name() : std::string("none")));
    }

    void LightingEnvironment::SetAmbientSkyColor(const Color& color)
    {
        if (Assign(m_AmbientSky, color)) Record("ambient sky " + DescribeColor(color));
    }

    void LightingEnvironment::SetAmbientEquatorColor(const Color& color)
    {
        if (Assign(m_AmbientEquator, color)) Record("ambient equator " + DescribeColor(color));
    }

    void LightingEnvironment::SetAmbientGroundColor(const Color& color)
    {
        if (Assign(m_AmbientGround, color)) Record("ambient ground " + DescribeColor(color));
    }

    void LightingEnvironment::SetFog(bool enabled)
    {
        if (Assign(m_Fog, enabled)) Record(enabled ? "fog on" : "fog off");
    }

    void LightingEnvironment::SetFogColor(const Color& color)
    {
        if (Assign(m_FogColor, color)) Record("fog colour " + DescribeColor(color));
    }

    void LightingEnvironment::SetFogMode(FogMode mode)
    {
        if (Assign(m_FogMode, mode)) Record("fog mode " + EnumText(mode));
    }

    void LightingEnvironment::SetFogDensity(float density)
    {
        // Written with enough digits to read back as the same float, unlike the shortened colours.
        if (Assign(m_FogDensity, density)) Record(fmt::format("fog density {}", density));
    }

    void LightingEnvironment::SetFogStartDistance(float distance)
    {
        if (Assign(m_FogStart, distance)) Record(fmt::format("fog start {}", distance));
    }

    void LightingEnvironment::SetFogEndDistance(float distance)
    {
        if (Assign(m_FogEnd, distance)) Record(fmt::format("fog end {}", distance));
    }
}
