#include "lab/BalanceCatalogue.h"

#include "platform/resources/Resources.h"

#include <algorithm>
#include <fstream>

namespace Crashmoor {

std::vector<BalancePrice> BalanceCatalogue::Prices() {
    namespace fs = std::filesystem;
    std::vector<fs::path> files;
    std::error_code ec;
    const fs::path root = Resources::Root() / "Scriptables";
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".json") files.push_back(it->path());
    std::sort(files.begin(), files.end());
    std::vector<BalancePrice> out;
    for (const fs::path& file : files) {
        std::ifstream in(file);
        const nlohmann::json asset = nlohmann::json::parse(in, nullptr, false);
        if (asset.is_discarded() || !asset.is_object() || !asset.contains("fields") || !asset["fields"].is_object()) continue;
        const nlohmann::json& fields = asset["fields"];
        const std::string name = file.stem().string();
        if (fields.contains("_price") && fields["_price"].is_number_integer())
            out.push_back(BalancePrice{name, "car", fields["_price"].get<int>()});
        for (const char* key : {"_prices", "_stepPrices"}) {
            if (!fields.contains(key) || !fields[key].is_array()) continue;
            int step = 1;
            for (const auto& p : fields[key])
                if (p.is_number_integer()) out.push_back(BalancePrice{name + " step " + std::to_string(step++), "upgrade", p.get<int>()});
        }
    }
    return out;
}

} // namespace Crashmoor
