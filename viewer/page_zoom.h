#pragma once

#include "page_style.h"

#include <QtGlobal>

// How large the page's type is while the viewer runs: the size the page
// gives it (100%, Base_Points) or one of the steps from 50% to 300% of it. The viewer's
// settings keep it between runs.
class Page_Zoom
{
public:
    Page_Zoom();

    // One step larger or smaller. False at the largest or the smallest
    // step, where nothing changes.
    bool Zoom_In();
    bool Zoom_Out();
    // Back to the designed size. False when the page is at it already.
    bool Reset();

    // Goes to the step of percent. False, changing nothing, when percent is
    // no step or the step already shown.
    bool Set_Percent(int percent);
    static bool Is_Step(int percent);

    int Percent() const;
    // The page's type size in points at this step of base, its size at 100%.
    qreal Points(qreal base = Page_Points) const;

private:
    int m_Step;
};
