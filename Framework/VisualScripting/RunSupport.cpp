/*
 * Logs the fault of a run that has no other observer: at once for a run that has already ended,
 * otherwise from a small coroutine that awaits it.
 */
#include "Framework/VisualScripting/RunSupport.h"

#include "Engine/Core/Log.h"

#include <exception>
#include <utility>

namespace Veltrane::Runtime::VisualScripting::Detail
{
    namespace
    {
        void Report(const std::exception_ptr& fault, const std::string& source)
        {
            try
            {
                // Rethrowing is the way to reach the type, and so the message, behind an
                // exception_ptr.
                std::rethrow_exception(fault);
            }
            catch (const std::exception& error)
            {
                Engine::Log::Error(source + ": " + error.what());
            }
            catch (...)
            {
                Engine::Log::Error(source + ": an unknown error ended the run");
            }
        }

        // Both parameters are taken by value, so they live in the coroutine's frame after LogFault
        // has returned.
        Engine::Task Watch(Engine::Task run, std::string source)
        {
            try
            {
                co_await run;
            }
            catch (...)
            {
                Report(std::current_exception(), source);
            }
        }
    }

    void LogFault(Engine::Task run, std::string source)
    {
        if (run.IsCompleted())
        {
            if (run.IsFaulted()) Report(run.Exception(), source);
            return;
        }
        Watch(std::move(run), std::move(source));
    }
}
