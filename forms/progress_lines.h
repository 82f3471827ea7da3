#pragma once

// Progress drawn on fixed lines: the title on its row, the stage on the
// line below with the count after it, a wait's text under the stage.

#include <string>

#include "forms/progress.h"

struct ProgressLayout {
    int titleRow;
    int titleColumn;
    int titleWidth;
    int stageRow;
    int stageColumn;
    int stageWidth;
    int countColumn;   // the count, two digits, in 7 on 1
};

class ProgressLines : public Progress {
public:
    explicit ProgressLines(const ProgressLayout& layout) : layout_(layout) {}
    void title(std::string_view text) override;
    void stage(std::string_view text) override;
    void count(uint32_t done, uint32_t total) override;
    void wait(std::string_view text) override;
    void waitover() override;

private:
    ProgressLayout layout_;
    size_t waitLength_ = 0;
};
