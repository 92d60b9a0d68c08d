// asset_generator SUBCOMMAND OUT: writes one of the program's built-in files.
// Every file is drawn or assembled from code, and the same code always gives
// the same bytes, so the files in assets/ can be checked by making them again.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string_view>
#include <vector>

#include "tools/asset_generator/program_assets.h"

namespace {

struct Subcommand {
  std::string_view name;
  std::string_view output;  // what the one argument names, for the usage text
  std::vector<uint8_t> (*build)();
};

template <int size>
std::vector<uint8_t> BuildThemeIcon() {
  return asset_generator::BuildThemeIconFile(size);
}

// One subcommand per size of the icon theme's pictures, icon-SIZE.
static_assert(std::size(asset_generator::kThemeIconSizes) == 7);
constexpr Subcommand kSubcommands[] = {
    {"sprite", "OUT.png", asset_generator::BuildSpritePictureFile},
    {"icon", "OUT.ico", asset_generator::BuildApplicationIconFile},
    {"icon-16", "OUT.png", BuildThemeIcon<16>},
    {"icon-24", "OUT.png", BuildThemeIcon<24>},
    {"icon-32", "OUT.png", BuildThemeIcon<32>},
    {"icon-48", "OUT.png", BuildThemeIcon<48>},
    {"icon-64", "OUT.png", BuildThemeIcon<64>},
    {"icon-128", "OUT.png", BuildThemeIcon<128>},
    {"icon-256", "OUT.png", BuildThemeIcon<256>},
    {"definition", "OUT.bin", asset_generator::BuildMainWindowDefinitionFile},
};

int Usage() {
  std::fputs("usage:\n", stderr);
  for (const Subcommand& subcommand : kSubcommands) {
    std::fprintf(stderr, "  asset_generator %.*s %.*s\n", static_cast<int>(subcommand.name.size()),
                 subcommand.name.data(), static_cast<int>(subcommand.output.size()),
                 subcommand.output.data());
  }
  return 2;
}

bool WriteFile(const char* path, const std::vector<uint8_t>& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  file.close();
  return !file.fail();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return Usage();
  for (const Subcommand& subcommand : kSubcommands) {
    if (subcommand.name != argv[1]) continue;
    std::vector<uint8_t> bytes = subcommand.build();
    if (bytes.empty()) {
      std::fprintf(stderr, "asset_generator: could not build %s\n", argv[2]);
      return 1;
    }
    if (!WriteFile(argv[2], bytes)) {
      std::fprintf(stderr, "asset_generator: could not write %s\n", argv[2]);
      return 1;
    }
    return 0;
  }
  return Usage();
}
