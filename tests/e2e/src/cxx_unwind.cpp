// A C++ program over the standard library: stream output, a vector and a map, and an exception
// thrown through frames whose objects are destroyed before the handler runs. The log shows the
// order in which that happened.
#include <iostream>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

std::vector<std::string> events;

struct Guard {
    explicit Guard(std::string name) : name(std::move(name)) { events.push_back("enter " + this->name); }
    ~Guard() { events.push_back("leave " + name); }
    std::string name;
};

int descend(int depth, int limit)
{
    Guard guard("depth " + std::to_string(depth));
    if (depth == limit) throw std::runtime_error("limit " + std::to_string(limit) + " reached");
    return descend(depth + 1, limit) + 1;
}

}  // namespace

int main()
{
    const std::vector<std::string> words{"pear", "fig", "pear", "plum", "fig", "pear"};
    std::map<std::string, int> counts;
    for (const auto& w : words) ++counts[w];
    for (const auto& [word, n] : counts) std::cout << word << ' ' << n << '\n';

    int status = 0;
    try {
        descend(1, 3);
        events.push_back("no exception");
    } catch (const std::exception& e) {
        events.push_back(std::string("caught: ") + e.what() + " with " +
                         std::to_string(events.size()) + " events before");
        status = 5;
    }
    for (const auto& e : events) std::cout << e << '\n';
    std::cout << "pointer size " << sizeof(void*) << ", " << 1.5 * words.size() << std::endl;
    return status;
}
