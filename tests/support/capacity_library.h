#pragma once

#include <QByteArray>

// A library at the full capacity of the index: 501 poems by 151 distinct
// authors in 50 categories, with GBK Chinese bodies of 4 to 60 lines and
// notes of 0 to 20 lines. The same seed always gives the same bytes.
QByteArray Capacity_Library(unsigned seed = 20261222);
