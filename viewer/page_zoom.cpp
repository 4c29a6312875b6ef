/*
 * Keeps the page's zoom as an index into one ascending table of percentages, so the zoom cannot
 * rest between two steps. Each method that changes it returns whether the index moved, which lets
 * a caller skip laying out a page whose size stayed.
 */
#include "page_zoom.h"

#include "page_style.h"

#include <algorithm>
#include <array>

namespace {

// The steps a browser's zoom takes, so each is a size readers know.
constexpr std::array<int, 13> Steps{50, 67, 75, 80, 90, 100, 110, 125, 150, 175, 200, 250, 300};
// Counted from zero: a step added before 100 shifts it, and the assertion below then stops the
// build.
constexpr int Designed_Step = 5;
static_assert(Steps[Designed_Step] == 100);

} // namespace

Page_Zoom::Page_Zoom() : m_Step(Designed_Step)
{}

bool Page_Zoom::Zoom_In()
{
    if (m_Step + 1 >= int(Steps.size()))
        return false;
    ++m_Step;
    return true;
}

bool Page_Zoom::Zoom_Out()
{
    if (m_Step == 0)
        return false;
    --m_Step;
    return true;
}

bool Page_Zoom::Reset()
{
    if (m_Step == Designed_Step)
        return false;
    m_Step = Designed_Step;
    return true;
}

bool Page_Zoom::Set_Percent(int percent)
{
    // Only an exact match counts: 110 goes to index 6, while 120 is not rounded and leaves the
    // zoom alone.
    const auto step = std::find(Steps.begin(), Steps.end(), percent);
    if (step == Steps.end() || int(step - Steps.begin()) == m_Step)
        return false;
    m_Step = int(step - Steps.begin());
    return true;
}

bool Page_Zoom::Is_Step(int percent)
{
    return std::find(Steps.begin(), Steps.end(), percent) != Steps.end();
}

int Page_Zoom::Percent() const
{
    return Steps[m_Step];
}

qreal Page_Zoom::Points(qreal base) const
{
    return base * Percent() / 100;
}
