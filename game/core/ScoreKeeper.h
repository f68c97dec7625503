// The current profile's running score and bonus scarabs. Every change is saved
// at once and offered to the high-score table; sums stop at the ends of the int
// range (a damaged store may hold anything).
#pragma once

class ScoreKeeper {
public:
    static ScoreKeeper& GetInstance();

    void Add(int n);
    // Only while the score is not 0; it may then fall below zero.
    void Subtract(int n);
    // A scarab is worth 10 points.
    void AddBonusScarab();
    // Reloads the score of the current profile and returns it.
    int LoadScore();
    // Not saved: a module sets the stored score when it starts.
    void SetScore(int n);
    void LoadScarabs();
    int GetScarabs() const;
    int GetScore() const { return score; }
    // Counts the saved changes, so a window can tell that a find happened
    // during a call and save the rest of the find in the same commit.
    unsigned GetChanges() const { return changes; }

private:
    void SaveAndOffer();

    int score = 0;
    int bonusScarabs = 0;
    unsigned changes = 0;
};
