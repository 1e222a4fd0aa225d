#pragma once
// A printer's measures without the printer: its page size in pixels, its
// millimetres and resolutions. Text is laid out for it as for the printer it
// was taken from, and a printout keeps it rather than the printer, which may
// go away or be set up anew while the printout lives.
#include <QPaintDevice>
#include <array>

namespace qv {

class PrintDeviceMetrics : public QPaintDevice
{
public:
    PrintDeviceMetrics() = default;
    explicit PrintDeviceMetrics(const QPaintDevice &device);
    PrintDeviceMetrics(const PrintDeviceMetrics &other) : QPaintDevice(), m_values(other.m_values) {}
    PrintDeviceMetrics &operator=(const PrintDeviceMetrics &other)
    {
        m_values = other.m_values;
        return *this;
    }

    // Nothing paints on it: it only measures.
    QPaintEngine *paintEngine() const override { return nullptr; }

    // The same page and resolution: a layout for one holds for the other.
    bool sameAs(const PrintDeviceMetrics &other) const { return m_values == other.m_values; }

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    std::array<int, 16> m_values{};
};

} // namespace qv
