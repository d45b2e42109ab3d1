/*
 * Looks up an X11 atom by name with a blocking round trip to the server.
 */
#include "platform/XcbAtom.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

std::uint32_t InternAtom(xcb_connection_t* connection, const char* name)
{
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(connection, false, std::strlen(name), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    // The reply is allocated by xcb and must be freed; freeing null does nothing.
    std::free(reply);
    return atom;
}
