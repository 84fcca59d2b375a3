#pragma once

#include "Engine/Core/Math.h"
#include "Engine/Serialization/Enum.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Veltrane::Runtime::Common
{
    // The colour kinds of the editor theme that icons are tinted with.
    enum class ThemeColor : int32_t
    {
        TextLight = 0,
        Yellow = 1,
        Blue = 2,
        Green = 3,
        Red = 4,
        Purple = 5,
        Teal = 6,
    };
    VELTRANE_ENUM(ThemeColor, {{ThemeColor::TextLight, "TextLight"},
                               {ThemeColor::Yellow, "Yellow"},
                               {ThemeColor::Blue, "Blue"},
                               {ThemeColor::Green, "Green"},
                               {ThemeColor::Red, "Red"},
                               {ThemeColor::Purple, "Purple"},
                               {ThemeColor::Teal, "Teal"}})

    namespace Theme
    {
        inline constexpr Engine::Color TEXT_LIGHT{0.87f, 0.87f, 0.87f, 1.0f};
        inline constexpr Engine::Color YELLOW{1.0f, 0.79f, 0.16f, 1.0f};
        inline constexpr Engine::Color BLUE{0.27f, 0.62f, 1.0f, 1.0f};
        inline constexpr Engine::Color GREEN{0.48f, 0.83f, 0.29f, 1.0f};
        inline constexpr Engine::Color RED{1.0f, 0.36f, 0.33f, 1.0f};
        inline constexpr Engine::Color PURPLE{0.71f, 0.45f, 1.0f, 1.0f};
        inline constexpr Engine::Color TEAL{0.16f, 0.80f, 0.75f, 1.0f};
        // Editor-only shades that are not tint kinds: plain white and the lighter purple of a
        // selected timeline connection.
        inline constexpr Engine::Color WHITE{1.0f, 1.0f, 1.0f, 1.0f};
        inline constexpr Engine::Color PURPLE_LIGHT{0.84f, 0.70f, 1.0f, 1.0f};

        // The colour of a kind; a kind no case names is an ArgumentOutOfRange.
        Engine::Color Get(ThemeColor kind);
        // The theme's name of a colour ("Red", "White", "PurpleLight"); empty for any other colour.
        std::string_view NameOf(const Engine::Color& color);
    }

    // The small framework icons an editor draws over an icon's lower-right corner.
    enum class IconOverlay : int32_t
    {
        None = 0,
        Dot = 1,
        Cross = 2,
        Plus = 3,
        Minus = 4,
        Hourglass = 5,
        ArrowUp = 6,
        ArrowDown = 7,
        ArrowLeft = 8,
        ArrowRight = 9,
    };
    VELTRANE_ENUM(IconOverlay, {{IconOverlay::None, "None"},
                                {IconOverlay::Dot, "Dot"},
                                {IconOverlay::Cross, "Cross"},
                                {IconOverlay::Plus, "Plus"},
                                {IconOverlay::Minus, "Minus"},
                                {IconOverlay::Hourglass, "Hourglass"},
                                {IconOverlay::ArrowUp, "ArrowUp"},
                                {IconOverlay::ArrowDown, "ArrowDown"},
                                {IconOverlay::ArrowLeft, "ArrowLeft"},
                                {IconOverlay::ArrowRight, "ArrowRight"}})

    inline constexpr int32_t ICON_SIZE = 64;
    // 64 x 64 pixels of red, green, blue and alpha.
    inline constexpr size_t ICON_BYTES = static_cast<size_t>(ICON_SIZE) * ICON_SIZE * 4;

    using IconBytes = std::vector<uint8_t>;

    // Paints the white-on-transparent shapes icon images are made of; the editor tints them.
    // Coordinates are pixels, (0, 0) at the top left; whatever falls outside is clipped.
    class IconCanvas
    {
    public:
        IconCanvas() : m_Bytes(ICON_BYTES, 0) {}

        void Pixel(int32_t x, int32_t y, uint8_t alpha = 255);
        void FillRect(int32_t x, int32_t y, int32_t width, int32_t height, uint8_t alpha = 255);
        void StrokeRect(int32_t x, int32_t y, int32_t width, int32_t height, int32_t thickness, uint8_t alpha = 255);
        void FillCircle(float cx, float cy, float radius, uint8_t alpha = 255);
        void Ring(float cx, float cy, float outer, float inner, uint8_t alpha = 255);
        void Line(float x0, float y0, float x1, float y1, float thickness, uint8_t alpha = 255);
        // Clears to transparent.
        void Erase(int32_t x, int32_t y, int32_t width, int32_t height);

        // A copy of the pixels.
        IconBytes Bytes() const { return m_Bytes; }

    private:
        IconBytes m_Bytes;
    };

    // Base of every editor icon: a tint and an optional overlay over an image the class supplies.
    // The game never draws icons; they identify node, asset and component kinds in the editor.
    class EditorIcon
    {
    public:
        explicit EditorIcon(ThemeColor color, IconOverlay overlay = IconOverlay::None)
            : EditorIcon(Theme::Get(color), overlay)
        {
        }
        explicit EditorIcon(const Engine::Color& tint, IconOverlay overlay = IconOverlay::None)
            : m_Tint(tint), m_Overlay(overlay)
        {
        }
        virtual ~EditorIcon() = default;

        const Engine::Color& Tint() const { return m_Tint; }
        IconOverlay Overlay() const { return m_Overlay; }

        // The class's own image: a new array of exactly ICON_BYTES on every request.
        virtual IconBytes Bytes() const = 0;

        // The image as the editor shows it: Bytes() tinted, with the overlay drawn in the
        // lower-right quarter. A new array of ICON_BYTES on every request; an image of another
        // size is an InvalidOperation.
        IconBytes Image() const;

    private:
        Engine::Color m_Tint;
        IconOverlay m_Overlay;
    };

    // The image of an overlay alone, untinted (transparent for None).
    IconBytes OverlayBytes(IconOverlay overlay);

    // Icon classes by name, so that a catalogue entry (which names its icon class) can be drawn.
    class IconRegistry
    {
    public:
        using Factory = std::function<std::unique_ptr<EditorIcon>(const Engine::Color&, IconOverlay)>;

        static IconRegistry& Instance();

        // Registering a name again keeps the first factory.
        template <class T>
        void Register(std::string name)
        {
            Add(std::move(name), [](const Engine::Color& tint, IconOverlay overlay) -> std::unique_ptr<EditorIcon> {
                return std::make_unique<T>(tint, overlay);
            });
        }

        bool Contains(std::string_view name) const;
        // A new icon of the named class; null for a name never registered.
        std::unique_ptr<EditorIcon> Create(std::string_view name, const Engine::Color& tint,
                                           IconOverlay overlay = IconOverlay::None) const;
        std::vector<std::string> Names() const;

    private:
        void Add(std::string name, Factory factory);
        std::map<std::string, Factory, std::less<>> m_Factories;
    };

    // Declares an icon class that only supplies its image: both constructors of EditorIcon and an
    // override of Bytes() that the class's .cpp defines. Usable in any namespace.
#define VELTRANE_EDITOR_ICON(Name)                                     \
    class Name final : public ::Veltrane::Runtime::Common::EditorIcon  \
    {                                                                  \
    public:                                                            \
        using EditorIcon::EditorIcon;                                  \
        ::Veltrane::Runtime::Common::IconBytes Bytes() const override; \
    };

    // The framework's generic icons, named by property, variable and node kinds of every layer.
    VELTRANE_EDITOR_ICON(IconEmpty)          // a dashed frame: "nothing" kinds
    VELTRANE_EDITOR_ICON(IconNameVariable)   // a tag: name variables (pair with Dot for global ones)
    VELTRANE_EDITOR_ICON(IconListVariable)   // stacked bars: list variables
    VELTRANE_EDITOR_ICON(IconShieldSolid)
    VELTRANE_EDITOR_ICON(IconShieldOutline)
    VELTRANE_EDITOR_ICON(IconBullsEye)       // concentric rings: directions and offsets to a target
    VELTRANE_EDITOR_ICON(IconTarget)         // cross-hair: the target of an invocation
    VELTRANE_EDITOR_ICON(IconSelf)           // a figure: the self of an invocation
    VELTRANE_EDITOR_ICON(IconPlayer)
    VELTRANE_EDITOR_ICON(IconCharacter)
    VELTRANE_EDITOR_ICON(IconTimer)
    VELTRANE_EDITOR_ICON(IconReaction)
    VELTRANE_EDITOR_ICON(IconNumber)
    VELTRANE_EDITOR_ICON(IconToggleOn)       // booleans
    VELTRANE_EDITOR_ICON(IconString)         // texts
    VELTRANE_EDITOR_ICON(IconColor)
    VELTRANE_EDITOR_ICON(IconVector3)        // positions and vectors
    VELTRANE_EDITOR_ICON(IconArrowRight)     // directions
    VELTRANE_EDITOR_ICON(IconRotation)
    VELTRANE_EDITOR_ICON(IconLocation)
    VELTRANE_EDITOR_ICON(IconMarker)
    VELTRANE_EDITOR_ICON(IconCubeSolid)      // scene objects
    VELTRANE_EDITOR_ICON(IconSprite)
    VELTRANE_EDITOR_ICON(IconTexture)
    VELTRANE_EDITOR_ICON(IconAudioClip)
    VELTRANE_EDITOR_ICON(IconAnimationClip)
    VELTRANE_EDITOR_ICON(IconMaterial)
    VELTRANE_EDITOR_ICON(IconTrigger)
    VELTRANE_EDITOR_ICON(IconInstructions)
    VELTRANE_EDITOR_ICON(IconConditions)
    VELTRANE_EDITOR_ICON(IconActions)
}
