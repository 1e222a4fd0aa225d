/*
 * Copies each measure of a device into a fixed array once, so every later query is answered from
 * the copy and not from the device.
 */
#include "print/printdevicemetrics.h"

namespace qv {

PrintDeviceMetrics::PrintDeviceMetrics(const QPaintDevice &device)
{
    m_values[PdmWidth] = device.width();
    m_values[PdmHeight] = device.height();
    m_values[PdmWidthMM] = device.widthMM();
    m_values[PdmHeightMM] = device.heightMM();
    m_values[PdmNumColors] = device.colorCount();
    m_values[PdmDepth] = device.depth();
    m_values[PdmDpiX] = device.logicalDpiX();
    m_values[PdmDpiY] = device.logicalDpiY();
    m_values[PdmPhysicalDpiX] = device.physicalDpiX();
    m_values[PdmPhysicalDpiY] = device.physicalDpiY();
    // A printer has no device pixel ratio of its own: its pixels are dots.
    m_values[PdmDevicePixelRatio] = 1;
    // The scaled ratio is the ratio of 1 times QPaintDevice's fixed scale factor.
    m_values[PdmDevicePixelRatioScaled] = int(devicePixelRatioFScale());
}

int PrintDeviceMetrics::metric(PaintDeviceMetric metric) const
{
    const auto index = std::size_t(metric);
    // A metric past the array's 16 slots reads as 0.
    return index < m_values.size() ? m_values[index] : 0;
}

} // namespace qv
