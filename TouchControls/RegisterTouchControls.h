#pragma once

namespace Veltrane::Runtime::Common
{
    // Registers the sixteen touch input values, the stick handlers, the drag-force stick and the
    // pinch-zoom instruction. Call before the first scene loads; again is harmless.
    void RegisterTouchControls();
}
