#pragma once

namespace Veltrane::Runtime::Common
{
    // A yes-or-no that the owner of a running task sets to stop it; running lists and sequences poll it.
    class ICancellable
    {
    public:
        virtual ~ICancellable() = default;
        virtual bool IsCancelled() const = 0;
    };
}
