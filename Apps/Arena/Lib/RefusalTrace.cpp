/*
 * Listens for refused instructions for as long as the trace exists and turns each into one scene
 * record. The constructor subscribes and the destructor unsubscribes through the stored scene
 * pointer, so the scene must outlive the trace. OnRefused picks area, title and object name, with
 * a fallback for each.
 */
#include "Apps/Arena/Lib/RefusalTrace.h"

#include "Framework/Common/Args.h"
#include "Framework/VisualScripting/Instruction.h"
#include "Framework/VisualScripting/Refusals.h"

#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Serialization/TypeRegistry.h"

#include <fmt/format.h>

#include <cctype>
#include <string>
#include <typeinfo>

namespace Arena
{
    namespace Scripting = Veltrane::Runtime::VisualScripting;

    RefusalTrace::RefusalTrace(Engine::Scene& scene) : m_Scene(&scene)
    {
        m_Token = scene.Service<Scripting::Refusals>().EventRefused.Subscribe(
            [this](const Scripting::Instruction& instruction, const Veltrane::Runtime::Common::Args& args,
                   std::string_view reason) { OnRefused(instruction, args, reason); });
    }

    RefusalTrace::~RefusalTrace() { m_Scene->Service<Scripting::Refusals>().EventRefused.Unsubscribe(m_Token); }

    void RefusalTrace::OnRefused(const Scripting::Instruction& instruction, const Veltrane::Runtime::Common::Args& args,
                                 std::string_view reason)
    {
        // The first step of the catalogue category names the area ("Melee/Defense/Start Blocking").
        std::string area = "script";
        std::string title;
        if (const Engine::TypeRecord* record = Engine::TypeRegistry::Instance().Find(typeid(instruction)))
        {
            const std::string& category = record->Info().Category;
            // With no slash, find gives npos and the whole category is the area; an empty first
            // step leaves "script".
            if (const std::string first = category.substr(0, category.find('/')); !first.empty()) area = first;
            title = record->Info().Title;
        }
        // tolower is undefined for negative values other than EOF, which a plain char can hold,
        // hence the unsigned char.
        for (char& c : area) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (title.empty()) title = instruction.Title();
        const Engine::GameObject* who = args.Self() ? args.Self() : args.Target();
        m_Scene->Record(area, fmt::format("{}: {} refused: {}", who ? who->Name() : "(none)", title, reason));
    }
}
