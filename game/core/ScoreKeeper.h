// The current profile's running score and bonus scarabs. Every change is saved
// at once and offered to the high-score table.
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

private:
    void SaveAndOffer();

    int score = 0;
    int bonusScarabs = 0;
};
