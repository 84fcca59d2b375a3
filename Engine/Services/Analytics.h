#pragma once

#include "Engine/Serialization/Enum.h"
#include "Engine/Tasks/Task.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine
{
    class Scene;

    // The answer of the analytics client's dependency check.
    enum class DependencyStatus : int32_t
    {
        Available = 0,
        UnavailableDisabled = 1,
        UnavailableInvalid = 2,
        UnavailableMissing = 3,
        UnavailablePermission = 4,
        UnavailableUpdateRequired = 5,
        UnavailableUpdating = 6,
        UnavailableOther = 7,
    };
    VELTRANE_ENUM(DependencyStatus, {{DependencyStatus::Available, "Available"},
                                     {DependencyStatus::UnavailableDisabled, "UnavailableDisabled"},
                                     {DependencyStatus::UnavailableInvalid, "UnavailableInvalid"},
                                     {DependencyStatus::UnavailableMissing, "UnavailableMissing"},
                                     {DependencyStatus::UnavailablePermission, "UnavailablePermission"},
                                     {DependencyStatus::UnavailableUpdateRequired, "UnavailableUpdateRequired"},
                                     {DependencyStatus::UnavailableUpdating, "UnavailableUpdating"},
                                     {DependencyStatus::UnavailableOther, "UnavailableOther"}})

    // A dependency check under way: its task ends when the answer is known.
    class DependencyCheck
    {
    public:
        DependencyCheck();
        Task AsTask() const { return m_Done->GetTask(); }
        bool IsDone() const { return AsTask().IsCompleted(); }
        // Meaningful once done.
        DependencyStatus Result() const { return *m_Status; }
        // The answer alone, for a continuation kept on the check's own task: holding the whole check there
        // would make a check that is never answered (its scene closed first) own itself for good.
        std::shared_ptr<const DependencyStatus> Answered() const { return m_Status; }
        // Answers the check; later answers are ignored.
        void Answer(DependencyStatus status) const;

    private:
        std::shared_ptr<TaskCompletionSource> m_Done;
        std::shared_ptr<DependencyStatus> m_Status;
    };

    struct AnalyticsParameter
    {
        std::string Name;
        std::string Value;

        friend bool operator==(const AnalyticsParameter&, const AnalyticsParameter&) = default;
    };

    struct AnalyticsEvent
    {
        std::string Name;
        std::vector<AnalyticsParameter> Parameters;
    };

    // The analytics client, as the game calls it.
    class IAnalytics
    {
    public:
        virtual ~IAnalytics() = default;

        // The check completes away from the main thread; continue with ContinueOnMainThread.
        virtual DependencyCheck CheckAndFixDependencies() = 0;
        virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
        virtual void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) = 0;
    };

    // The in-process client: every call is written as an "analytics" record and kept; the check's
    // answer and how long it takes are scripted (available at once by default).
    class RecordedAnalytics final : public IAnalytics
    {
    public:
        explicit RecordedAnalytics(Scene& scene) : m_Scene(scene) {}

        DependencyCheck CheckAndFixDependencies() override;
        void SetAnalyticsCollectionEnabled(bool enabled) override;
        void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override;

        bool CollectionEnabled() const { return m_CollectionEnabled; }
        const std::vector<AnalyticsEvent>& Events() const { return m_Events; }

        // Scripting: the answer of the next checks, given after the real seconds (0: inside the call).
        void SetDependencyAnswer(DependencyStatus status, float seconds);

    private:
        static Task AnswerLater(RecordedAnalytics* self, DependencyCheck check, DependencyStatus status, float seconds);

        Scene& m_Scene;
        bool m_CollectionEnabled = false;
        std::vector<AnalyticsEvent> m_Events;
        DependencyStatus m_Answer = DependencyStatus::Available;
        float m_AnswerSeconds = 0.0f;
    };

    // The scene's analytics client: the one installed, or else the scene's RecordedAnalytics.
    IAnalytics& AnalyticsOf(Scene& scene);
    void InstallAnalytics(Scene& scene, std::shared_ptr<IAnalytics> client);
}
