#include "shooterentry.h"

#include <map>
#include <set>

std::vector<ShooterEntry> competitorPerStartNumber(const std::vector<ShooterEntry> &entries,
                                                   std::vector<RepeatedStartNumber> *repeated)
{
    std::set<int> known;
    for (const ShooterEntry &entry : entries) {
        if (entry.knownDiscipline)
            known.insert(entry.shooter.startNumber());
    }
    // The index in entries of the line that counts for each start number.
    std::map<int, std::size_t> counting;
    std::vector<ShooterEntry> used;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const ShooterEntry &entry = entries[i];
        const int startNumber = entry.shooter.startNumber();
        if ((entry.knownDiscipline || !known.count(startNumber))
            && counting.emplace(startNumber, i).second)
            used.push_back(entry);
    }
    if (!repeated)
        return used;

    repeated->clear();
    // Where each start number stands in repeated: in file order of the lines left out.
    std::map<int, std::size_t> listedAt;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const int startNumber = entries[i].shooter.startNumber();
        const std::size_t countingLine = counting.at(startNumber);
        if (i == countingLine)
            continue;
        const auto [at, added] = listedAt.emplace(startNumber, repeated->size());
        if (added)
            repeated->push_back({ entries[countingLine], {} });
        (*repeated)[at->second].leftOut.push_back(entries[i]);
    }
    return used;
}
