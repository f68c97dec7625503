// The pyramid field's solver that the chapter runs play with: for every grid
// size the two pyramid puzzles can reach, each dealt board (its numbers and
// its palms) is solved with every count met and no pyramid on a palm.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "ChapterThree.h"
#include "puzzles/pyramid/PyramidPuzzleData.h"

TEST(PyramidSolver, EveryDealtBoardOfEverySizeIsSolved)
{
    std::mt19937 random(7);
    for (int size = 3; size <= 8; ++size)
        for (int n = 2; n <= size; ++n)
            for (int deal = 0; deal < 100; ++deal) {
                const PyramidLayout layout = PyramidPuzzleData::MakeLayout(size, size, n, [&] { return int(random() % 1000); });
                // Palms on the first `size` free cells of a shuffle, as the puzzle deals them.
                std::vector<int> free;
                for (int i = 0; i < size * size; ++i)
                    if (!layout.pattern[static_cast<size_t>(i)]) free.push_back(i);
                std::shuffle(free.begin(), free.end(), random);
                std::vector<bool> palm(static_cast<size_t>(size * size), false);
                for (int k = 0; k < size && k < static_cast<int>(free.size()); ++k) palm[static_cast<size_t>(free[k])] = true;

                const std::vector<bool> put =
                    play::PyramidSolution(size, size, layout.rowTargets, layout.colTargets, palm);
                ASSERT_EQ(put.size(), palm.size()) << size << "x" << size << " n=" << n << " deal " << deal;
                for (size_t i = 0; i < put.size(); ++i) ASSERT_FALSE(put[i] && palm[i]) << "a pyramid on a palm";
                ASSERT_TRUE(PyramidPuzzleData::CountsMet(put, size, size, layout.rowTargets, layout.colTargets))
                    << size << "x" << size << " n=" << n << " deal " << deal;
            }
}
