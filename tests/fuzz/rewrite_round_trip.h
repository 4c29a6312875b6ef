#pragma once

#include <QByteArray>

#include <cstddef>
#include <cstdint>

class Ly_Library;

// Deletes a poem of lib, whose file holds old, and saves an edited poem,
// the poems and the edits chosen by the input's bytes; checks the libraries
// that the rewrites compose.
void Check_Rewrites(Ly_Library &lib, const QByteArray &old, const uint8_t *data, size_t size);
