/*
 * Answers analytics calls inside the process, recording them on the scene and keeping logged
 * events for inspection. A dependency check is a handle with shared state: the caller holds one
 * copy, the coroutine that answers it another.
 */
#include "Engine/Services/Analytics.h"

#include "Engine/Scene/Scene.h"
#include "Engine/Services/ServiceSlot.h"
#include "Engine/Tasks/Scheduler.h"

namespace Engine
{
    // Copies share the task and the status. The status starts as unavailable, so a check read too
    // early does not pass for available.
    DependencyCheck::DependencyCheck()
        : m_Done(std::make_shared<TaskCompletionSource>()),
          m_Status(std::make_shared<DependencyStatus>(DependencyStatus::UnavailableOther))
    {
    }

    void DependencyCheck::Answer(DependencyStatus status) const
    {
        // Without this test a second answer would overwrite the status although the task had
        // already ended.
        if (IsDone()) return;
        *m_Status = status;
        // Ends the task only after the status is written, since continuations read it.
        m_Done->TrySetResult();
    }

    Task RecordedAnalytics::AnswerLater(RecordedAnalytics* self, DependencyCheck check, DependencyStatus status,
                                        float seconds)
    {
        co_await WaitSeconds(seconds, TimeMode::UnscaledTime);
        const std::string_view name = EnumToString(status);
        self->m_Scene.Record("analytics", "dependencies: " +
                                              (name.empty() ? std::to_string(static_cast<int32_t>(status)) : std::string(name)));
        check.Answer(status);
    }

    DependencyCheck RecordedAnalytics::CheckAndFixDependencies()
    {
        m_Scene.Record("analytics", "check dependencies");
        DependencyCheck check;
        // The service outlives every coroutine of its scene, so the pointer stays good.
        AnswerLater(this, check, m_Answer, m_AnswerSeconds);
        // With a delay of 0 the check is already done when returned.
        return check;
    }

    void RecordedAnalytics::SetAnalyticsCollectionEnabled(bool enabled)
    {
        m_CollectionEnabled = enabled;
        m_Scene.Record("analytics", enabled ? "collection on" : "collection off");
    }

    void RecordedAnalytics::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters)
    {
        // A parameter level with value 3 on event start gives: event start level="3".
        std::string text = "event " + name;
        for (const AnalyticsParameter& parameter : parameters) text += " " + parameter.Name + "=\"" + parameter.Value + "\"";
        m_Scene.Record("analytics", text);
        m_Events.push_back(AnalyticsEvent{name, parameters});
    }

    void RecordedAnalytics::SetDependencyAnswer(DependencyStatus status, float seconds)
    {
        // Read when a check starts, so one under way keeps its earlier answer.
        m_Answer = status;
        m_AnswerSeconds = seconds;
    }

    IAnalytics& AnalyticsOf(Scene& scene)
    {
        if (const auto& installed = scene.Service<ServiceSlot<IAnalytics>>().Installed) return *installed;
        return scene.Service<RecordedAnalytics>();
    }

    void InstallAnalytics(Scene& scene, std::shared_ptr<IAnalytics> client)
    {
        scene.Service<ServiceSlot<IAnalytics>>().Installed = std::move(client);
    }
}
