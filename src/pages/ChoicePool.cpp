#include "pages/ChoicePool.h"

#include <algorithm>

namespace lq {

ChoicePool::ChoicePool(const std::vector<const std::string*>& texts) {
    for (const std::string* text : texts) {
        if (text->empty())
            continue;
        const auto [it, added] = ids_.try_emplace(*text, static_cast<int>(places_.size()));
        if (added)
            places_.emplace_back();
        places_[static_cast<std::size_t>(it->second)].push_back(static_cast<int>(texts_.size()));
        idAt_.push_back(it->second);
        texts_.push_back(text);
    }
}

void ChoicePool::Exclude(int id) {
    const auto& add = places_[static_cast<std::size_t>(id)];
    merged_.clear();
    std::merge(excluded_.begin(), excluded_.end(), add.begin(), add.end(),
               std::back_inserter(merged_));
    excluded_.swap(merged_);
}

void ChoicePool::Draw(const std::string& right, Random& random, std::string (&slots)[4]) {
    excluded_.clear();
    if (const auto it = ids_.find(right); it != ids_.end())
        Exclude(it->second);
    for (auto& slot : slots) {
        const int eligible = static_cast<int>(texts_.size() - excluded_.size());
        if (eligible <= 0)
            break;
        // The drawn eligible entry: step over the ruled-out places before it.
        int place = random.Draw(eligible) - 1;
        for (const int e : excluded_) {
            if (e > place)
                break;
            ++place;
        }
        const auto at = static_cast<std::size_t>(place);
        slot = *texts_[at];
        Exclude(idAt_[at]);
    }
}

bool ChoicePool::CanComplete(const std::string& right) const {
    return ids_.size() - ids_.count(right) >= 4;
}

int ChoicePool::Arrange(const std::string& right, Random& random, std::string (&slots)[4]) {
    Draw(right, random, slots);
    const int place = random.Draw(4);
    slots[place - 1] = right;
    return place;
}

} // namespace lq
