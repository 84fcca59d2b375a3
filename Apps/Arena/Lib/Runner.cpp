/*
 * Runs a scene for a fixed number of frames without a clock of its own and prints its objects and
 * records as text. Run wraps RunScene so that an exception becomes one error line and a status.
 * RunScene registers the types, checks the options, seeds the generators, sends the log into the
 * scene, loads it, lists its objects, then steps and flushes frame by frame. That order matters:
 * types must be known before loading, and the log sink and refusal trace must be in place before
 * the scene has anything to say. CatalogueJson shares the registration and lists the types meant
 * for designers.
 */
#include "Apps/Arena/Lib/Runner.h"

#include "AppShell/RegisterAppShell.h"
#include "Apps/Arena/Lib/AdsGuardTrace.h"
#include "Apps/Arena/Lib/RefusalTrace.h"
#include "Apps/Arena/Lib/SceneDrivers.h"
#include "Behavior/Runtime/Components/ProcessorTrace.h"
#include "Behavior/Runtime/RegisterBehavior.h"
#include "Engine/Core/Guid.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Physics/PhysicsTypes.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Scene/SceneLoader.h"
#include "Engine/Serialization/Json.h"
#include "Engine/Serialization/SerializationError.h"
#include "Engine/Serialization/TypeRegistry.h"
#include "Engine/Services/ServiceTypes.h"
#include "Framework/Characters/RegisterCharacters.h"
#include "Framework/Common/Catalogue.h"
#include "Framework/Properties/RegisterProperties.h"
#include "Framework/Sequences/RegisterSequences.h"
#include "Framework/Services/ObjectClone.h"
#include "Framework/VisualScripting/RegisterVisualScripting.h"
#include "Melee/Runtime/RegisterMelee.h"
#include "ScriptingNodes/RegisterScriptingNodes.h"
#include "TouchControls/RegisterTouchControls.h"

#include <fmt/format.h>

#include <cmath>
#include <ostream>

namespace Arena
{
    namespace
    {
        // The folder named "Content" that holds the scene, or the bundled one.
        std::filesystem::path ContentRootFor(const std::filesystem::path& scene)
        {
            std::filesystem::path absolute = std::filesystem::absolute(scene).lexically_normal();
            // Climbs from the scene's folder upwards, so the nearest "Content" wins:
            // /a/Content/b/Content/s.json gives /a/Content/b/Content.
            for (std::filesystem::path folder = absolute.parent_path(); !folder.empty(); folder = folder.parent_path())
            {
                if (folder.filename() == "Content") return folder;
                // The parent of a root is the root itself, so without this exit the climb would
                // not end.
                if (folder == folder.parent_path()) break;
            }
            return BundledContent();
        }

        // How the log names the scene: relative to the content folder's parent when inside it, unless
        // that parent is a file system root, from which a relative name would name no file.
        std::string DisplayName(const std::filesystem::path& scene, const std::filesystem::path& content)
        {
            std::filesystem::path root = std::filesystem::absolute(content).lexically_normal();
            // A path with a trailing slash has an empty file name; dropping it makes "/a/Content/"
            // and "/a/Content" give the same parent.
            if (root.filename().empty()) root = root.parent_path();
            const std::filesystem::path parent = root.parent_path();
            if (parent == parent.root_path()) return scene.generic_string();
            const std::filesystem::path absolute = std::filesystem::absolute(scene).lexically_normal();
            const std::filesystem::path relative = absolute.lexically_relative(parent);
            // With content /w/Game/Content, the scene /w/Game/Content/Scenes/A.json is named
            // Content/Scenes/A.json. A result that begins with ".." lies outside and an empty one
            // has no relative form, so both keep the path as given.
            if (!relative.empty() && *relative.begin() != "..") return relative.generic_string();
            return scene.generic_string();
        }

        void PrintObject(std::ostream& out, const Engine::GameObject& object, int depth)
        {
            // Two spaces plus two per level: a grandchild at depth 2 gets six. Tag, layer and
            // activity are added below only when they differ from "Untagged", 0 and active, which
            // keeps plain objects short.
            std::string line(static_cast<size_t>(2 + depth * 2), ' ');
            line += object.Name();
            if (object.Tag() != "Untagged") line += fmt::format(" #{}", object.Tag());
            if (object.Layer() != 0) line += fmt::format(" layer {}", object.Layer());
            if (!object.ActiveSelf()) line += " (inactive)";
            std::string components;
            for (const auto& component : object.Components())
            {
                if (!components.empty()) components += ", ";
                components += Engine::TypeRegistry::NameOf(typeid(*component));
            }
            if (!components.empty()) line += " [" + components + "]";
            out << line << '\n';
            for (size_t i = 0; i < object.ChildCount(); ++i) PrintObject(out, *object.GetChild(i), depth + 1);
        }
    }

    // The path comes from a source folder fixed at build time, so the bundled content is looked
    // for there and not beside the program.
    std::filesystem::path BundledContent() { return std::filesystem::path(VELTRANE_SOURCE_DIR) / "Content"; }
    std::filesystem::path DefaultScene() { return BundledContent() / "Scenes" / "Default.json"; }

    // CatalogueJson and RunScene both call this first, since the catalogue and the loader work
    // from registered types; a process that uses both, or runs two scenes, registers again.
    void RegisterAll()
    {
        Engine::RegisterPhysicsTypes();
        Engine::RegisterServiceTypes();
        Veltrane::Runtime::VisualScripting::RegisterVisualScripting();
        Veltrane::Runtime::Common::RegisterProperties();
        Veltrane::Runtime::Characters::RegisterCharacters();
        Veltrane::Runtime::Common::RegisterSequences();
        Veltrane::Runtime::AppShell::RegisterAppShell();
        Veltrane::Runtime::Behavior::RegisterBehavior();
        Veltrane::Runtime::Melee::RegisterMelee();
        Veltrane::Runtime::ScriptingNodes::RegisterScriptingNodes();
        Veltrane::Runtime::Common::RegisterTouchControls();
        RegisterSceneDrivers();
    }

    std::string CatalogueJson()
    {
        RegisterAll();
        nlohmann::json catalogue = Veltrane::Runtime::Common::CatalogueJson();
        // The arena's own drivers are not for designers.
        nlohmann::json designers = nlohmann::json::array();
        // The kept entries are moved out, which leaves hollow ones in catalogue, so it must not be
        // read after this loop.
        for (auto& entry : catalogue)
            if (!IsSceneDriver(entry.at("Name").get<std::string>())) designers.push_back(std::move(entry));
        return Engine::WriteJson(designers);
    }

    std::string OneLine(std::string text)
    {
        // Each break becomes one space and the length stays the same, so a "\r\n" pair turns into
        // two spaces.
        for (char& c : text)
            if (c == '\n' || c == '\r') c = ' ';
        return text;
    }

    namespace
    {
        int RunScene(const RunOptions& options, std::ostream& out, std::ostream& err)
        {
            RegisterAll();
            if (options.Scene.empty())
            {
                err << "arena: the scene path is empty\n";
                return EXIT_BAD_SCENE;
            }
            if (options.Fps <= 0)
            {
                err << fmt::format("arena: --fps must be a whole number above 0, got {}\n", options.Fps);
                return EXIT_BAD_SCENE;
            }
            // Written as a negated comparison because NaN fails any ordering test and so lands
            // here too; isfinite then turns away infinity.
            if (!(options.Seconds >= 0.0) || !std::isfinite(options.Seconds))
            {
                err << fmt::format("arena: --seconds must be a finite number not below 0, got {}\n", options.Seconds);
                return EXIT_BAD_SCENE;
            }
            // Checked in doubles, before any conversion that could overflow.
            const double wanted = std::round(options.Seconds * options.Fps);
            // 1.01 seconds at 60 fps makes 60.6, rounded to 61 frames. The negated test also
            // catches a product that overflowed to infinity.
            if (!(wanted <= static_cast<double>(MAX_FRAMES)))
            {
                err << fmt::format("arena: --seconds {} at {} fps makes more than {} frames, the most one run steps\n",
                                   options.Seconds, options.Fps, MAX_FRAMES);
                return EXIT_BAD_SCENE;
            }
            // Seeded before loading, so random numbers and ids drawn from the shared generators
            // while the scene loads repeat with the seed as well.
            Engine::Random::Shared().Seed(options.Seed);
            Engine::GuidGenerator::Shared().Seed(options.Seed);

            const std::filesystem::path content = options.Content.empty() ? ContentRootFor(options.Scene) : options.Content;
            // Only a folder given by option is checked; the error_code form makes a path that
            // cannot be examined count as no folder instead of throwing.
            if (std::error_code error; !options.Content.empty() && !std::filesystem::is_directory(options.Content, error))
            {
                err << OneLine("arena: --content " + options.Content.generic_string() + " is not a folder") << '\n';
                return EXIT_BAD_SCENE;
            }
            const std::string name = DisplayName(options.Scene, content);
            // Declared ahead of what refers to it: locals are destroyed in reverse order, so the
            // refusal trace, the loader and the log sink are gone before the scene.
            Engine::Scene scene;
            // What the scene logs goes into its record, in order with everything else.
            Engine::Log::Sink previous = Engine::Log::SetSink([&scene](const Engine::LogEntry& entry) {
                scene.Record("log", fmt::format("{}: {}", Engine::ToString(entry.Level), entry.Message));
            });
            // The sink captures the local scene, so it has to be taken down on every way out,
            // exceptions and early returns included.
            struct RestoreSink
            {
                Engine::Log::Sink& Previous;
                ~RestoreSink() { Engine::Log::SetSink(std::move(Previous)); }
            } restore{previous};

            Engine::AssetDatabase assets(content);
            // Copies made during the run (pooled runners, clones) resolve their asset references here.
            Veltrane::Runtime::Common::CloneAssetsScope cloneAssets(&assets);
            Engine::SceneLoader loader(scene, assets);
            // Instructions that do nothing by design say so in the log, from the first frame on.
            const RefusalTrace refusals(scene);
            std::vector<Engine::GameObject*> roots;
            // Serialization errors are reported here with their own text; other exceptions pass on
            // to Run, which puts "arena: " in front.
            try
            {
                roots = loader.LoadFile(options.Scene, name);
            }
            catch (const Engine::SerializationError& error)
            {
                err << OneLine(error.what()) << '\n';
                return EXIT_BAD_SCENE;
            }

            // Graph decisions reach the log through a trace of every processor.
            const auto traces = Veltrane::Runtime::Behavior::TraceProcessors(scene);

            // The checks above keep wanted between 0 and MAX_FRAMES and round has made it whole,
            // so the conversion loses nothing.
            const auto frames = static_cast<int64_t>(wanted);
            const float delta = 1.0f / static_cast<float>(options.Fps);
            out << fmt::format("Scene {}: {} frames at {} fps, seed {}\n", name, frames, options.Fps, options.Seed);
            out << "Objects:\n";
            for (const Engine::GameObject* root : roots) PrintObject(out, *root, 0);
            // Added after the listing: the traces are the runner's, not the scene's.
            TraceAdsManagers(scene);
            out << "Log:\n";

            // Each frame's records are written and let go, so memory does not grow with the run.
            auto flush = [&] {
                // Frame numbers are padded to five places and times to eight, so columns line up;
                // longer numbers widen the column and are not cut.
                for (const Engine::SceneRecord& record : scene.Records())
                    out << fmt::format("[{:>5} {:>8.3f}s] {}: {}\n", record.Frame, record.Time, record.Category, record.Text);
                scene.ClearRecords();
            };
            // Writes what loading and setup recorded, ahead of the first step, so it also appears
            // in a run of 0 frames.
            flush();
            for (int64_t frame = 0; frame < frames; ++frame)
            {
                scene.Step(delta);
                flush();
                // The callback comes after the flush, so the frame's lines are already in out when
                // it runs, and records it makes wait for the next flush.
                if (options.OnFrame) options.OnFrame(Engine::Time::FrameCount());
            }
            out << fmt::format("Done: {} frames, {:.3f} s of game time\n", Engine::Time::FrameCount(), Engine::Time::GameTime());
            return EXIT_OK;
        }
    }

    int Run(const RunOptions& options, std::ostream& out, std::ostream& err)
    {
        // A failure anywhere (out of memory, a broken invariant) is one line and status 2, never a crash.
        try
        {
            return RunScene(options, out, err);
        }
        catch (const std::exception& error)
        {
            // By the time a handler runs, unwinding has already restored the log sink; text
            // written to out before the failure stays there.
            err << OneLine(std::string("arena: ") + error.what()) << '\n';
        }
        catch (...)
        {
            err << "arena: unknown error\n";
        }
        return EXIT_BAD_SCENE;
    }
}
