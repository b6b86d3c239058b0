// The key ring of the active terminal: the front end's window procedures queue keys
// here (while the key reader waits inside an action), and the key reader takes them.
// An overflow empties the ring: the usable capacity is one key less than its size.
#include "core/terminal.h"

#include "core/core_state.h"
#include "core/terminal_screens.h"

int enqueue_key(char key)
{
    if (key == 0) return -1;
    terminal_key_ring &ring = active_terminal->key_ring;
    ring.buffer[ring.head] = static_cast<byte>(key);
    ring.head = static_cast<std::uint16_t>((ring.head + 1) % ring.size);
    return ring.head == ring.tail ? 1 : 0;
}

int unread_key(char key)
{
    if (key == 0) return -1;
    terminal_key_ring &ring = active_terminal->key_ring;
    ring.tail = static_cast<std::uint16_t>(ring.tail == 0 ? ring.size - 1 : ring.tail - 1);
    ring.buffer[ring.tail] = static_cast<byte>(key);
    return ring.tail == ring.head ? 1 : 0;
}

// The actions may let the front end queue keys, so the ring is looked at afresh after
// each. A terminal without an action hook can never receive a key: waiting stops.
int fetch_queued_key(char *key, bool wait, bool take)
{
    terminal *t = active_terminal;
    terminal_key_ring &ring = t->key_ring;
    *key = 0;
    if (!t->no_idle) send_action_to(t, action_idle, 0);
    if (wait) {
        while (ring.head == ring.tail && t->hooks.hook_action) send_action_to(t, action_wait_event, 1);
    } else if (ring.head == ring.tail) {
        send_action_to(t, action_wait_event, 0);
    }
    if (ring.head == ring.tail) return 1;
    *key = static_cast<char>(ring.buffer[ring.tail]);
    if (take) ring.tail = static_cast<std::uint16_t>((ring.tail + 1) % ring.size);
    return 0;
}

int empty_key_ring()
{
    terminal *t = active_terminal;
    send_action_to(t, action_discard_input, 0);
    t->key_ring.head = 0;
    t->key_ring.tail = 0;
    return 0;
}
