#pragma once

// How the page is laid out: in rows, or in columns read from the right.
enum class Page_Direction { Horizontal, Vertical };
