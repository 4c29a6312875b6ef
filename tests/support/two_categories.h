#pragma once

#include "lib_fixture.h"

#include <QByteArray>
#include <QStringList>

// A small library of two categories and four poems, block by block, that
// the rewrite's and the manager's tests start from.
inline const QStringList H5{"[五言绝句]"};
inline const QStringList P0{"<静夜思>", "(李白)", "床前明月光", "疑是地上霜", "/李白的名作", "\\"};
inline const QStringList P1{"<春晓>", "(孟浩然)", "春眠不觉晓", "/", "\\"};
inline const QStringList H7{"[七言绝句]"};
inline const QStringList P2{"<早发白帝城>", "(李白)", "朝辞白帝彩云间", "/注一", "注二", "\\"};
inline const QStringList P3{"<枫桥夜泊>", "(张继)", "月落乌啼霜满天", "/", "\\"};

inline const QByteArray Base = Gbk_Blocks({H5, P0, P1, H7, P2, P3});
