// The store reader under random input: whatever a file holds, what was read saves and reads
// back to the same values and kept lines, with no complaint but about the kept lines.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/store.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const eng::StoreText first = eng::parse_store_text(text);
  for (const auto& [k, v] : first.values)
    if (!eng::store_key_ok(k)) {
      std::fprintf(stderr, "store reader took a key it cannot write back\n");
      std::abort();
    }
  const std::string saved = eng::store_text(first);
  std::vector<std::string> problems;
  const eng::StoreText again = eng::parse_store_text(saved, &problems);
  // Kept lines are told again on every read; nothing else may be.
  if (again.values != first.values || again.kept != first.kept || problems.size() != again.kept.size()) {
    std::fprintf(stderr, "store: a loaded store did not save and reload to the same values\n");
    std::abort();
  }
  if (eng::store_text(again) != saved) {
    std::fprintf(stderr, "store: saving twice gave two texts\n");
    std::abort();
  }
  return 0;
}
