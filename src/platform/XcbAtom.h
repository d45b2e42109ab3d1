#pragma once

#include <cstdint>

struct xcb_connection_t;

// The X11 atom of `name` on `connection`, interned if the server lacks it;
// 0 (None) where the server does not answer.
std::uint32_t InternAtom(xcb_connection_t* connection, const char* name);
