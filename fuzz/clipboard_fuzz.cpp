// Clipboard text of arbitrary bytes, taken as UTF-8 by the keyboard simulation: malformed
// sequences, characters that Windows-1252 cannot hold and NULs included. The text to type
// holds no NUL, is never longer than the clipboard's, and keeps every ASCII character that
// comes before the first NUL of the clipboard, in order.
#include "fuzz_support.h"

#include "app/keyboard_sim_dialog.h"
#include "core/keyboard_sim.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

using namespace tolvex;

namespace {

class ClipboardHost : public fuzz::QuietHost {
  public:
    std::string text;
    std::string clipboard_text() override { return text; }
};

// Whether the ASCII characters of `from` before its first NUL all appear in `in`, in order.
bool keeps_ascii(const std::string& from, const std::string& in) {
    std::size_t at = 0;
    for (const char c : from) {
        if (c == '\0') break;
        if (static_cast<unsigned char>(c) >= 0x80) continue;
        at = in.find(c, at);
        if (at == std::string::npos) return false;
        ++at;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    ClipboardHost host;
    host.text.assign(reinterpret_cast<const char*>(data), size);
    static fuzz::MachineSlot slot;
    Machine& m = slot.renew(host, BasicRom::basic14k);
    keyboard_sim_start_clipboard(m);
    const std::string typed = m.keyboard_sim.text.value_or("");
    if (m.keyboard_sim.text && typed.empty()) fuzz::fail("an empty text to type");
    // A line ending with LF alone gains its CR; nothing else makes the text longer.
    const auto line_feeds = static_cast<std::size_t>(std::count(data, data + size, '\n'));
    if (typed.find('\0') != std::string::npos || typed.size() > size + line_feeds)
        fuzz::fail("a NUL in the text to type, or a longer text than the clipboard's");
    if (!keeps_ascii(host.text, typed)) fuzz::fail("an ASCII character of the clipboard lost");
    return 0;
}
