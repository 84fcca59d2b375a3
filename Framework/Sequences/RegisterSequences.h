#pragma once

namespace Veltrane::Runtime::Common
{
    // Registers the framework's stored sequence classes (the instruction track, as a Track). Call
    // before loading anything that holds a sequence; calling it again is harmless.
    void RegisterSequences();
}
