/*
 * Turns a text description into mono Ogg Vorbis files by adding up synthesized voices.
 * RunSoundScript first groups the lines under their "sound" heads, then gives each group its own
 * Synth, feeds it the lines in order through Add and collects the result with Finish, which must
 * come after the last Add because it scales the whole sum. Inside Synth, pitched parts go through
 * Render and noise goes straight to Mix, and both add into one shared sample buffer. Problems in
 * the text travel as DescError, and RunSoundScript puts the file and line in front of the message.
 */
#include "SoundScript.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <random>

#include <vorbis/vorbisenc.h>

#include "Desc.h"

namespace {

const double kPi = 3.14159265358979;

// Times are in seconds and amp is a plain factor. start and duration have no useful default:
// ReadVoice fills them from the line, or the melody branch sets them for each note.
struct Voice {
    double start = 0, duration = 0;
    double amp = 0.4, attack = 0.01, release = 0.05;
    std::string wave = "sine";
};

// phase counts cycles, not radians, so 1.25 and 0.25 give the same value; the floor also keeps f
// in 0..1 for a negative phase. The triangle runs from -1 at f = 0 up to 1 at 0.5 and back down.
double Wave(const std::string& wave, double phase) {
    double f = phase - std::floor(phase);
    if (wave == "square") return f < 0.5 ? 1 : -1;
    if (wave == "saw") return 2 * f - 1;
    if (wave == "triangle") return f < 0.5 ? 4 * f - 1 : 3 - 4 * f;
    return std::sin(2 * kPi * f);
}

double Envelope(const Voice& v, double t) {
    double e = 1;
    if (v.attack > 0 && t < v.attack) e = t / v.attack;
    double left = v.duration - t;
    if (v.release > 0 && left < v.release) e = std::min(e, std::max(0.0, left / v.release));
    return e;
}

// "A4" = 440 Hz; letters C D E F G A B, "#" or "b", octave 0..8.
double NoteFrequency(const std::string& note) {
    static const int semis[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    if (note.empty()) throw DescError("empty note");
    char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(note[0])));
    if (letter < 'A' || letter > 'G') throw DescError("not a note: \"" + note + "\"");
    int semi = semis[letter - 'A'];
    size_t p = 1;
    if (p < note.size() && note[p] == '#') ++semi, ++p;
    else if (p < note.size() && note[p] == 'b') --semi, ++p;
    if (p >= note.size() || !std::isdigit(static_cast<unsigned char>(note[p]))) throw DescError("not a note: \"" + note + "\"");
    int octave = note[p] - '0';
    // Octaves start at C, so A4 gives 5 * 12 + 9 = 69 and exactly 440 Hz, and C4 gives 60, about
    // 261.6 Hz. A flat or sharp may step over the octave's edge: Cb4 has semi = -1 and lands on
    // 59, the same as B3.
    int midi = (octave + 1) * 12 + semi;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

class Synth {
public:
    // The fixed seed makes the noise repeat from run to run. The generator is shared by the noise
    // parts of one sound, so adding or moving one changes the random values the later ones get.
    explicit Synth(int rate) : rate_(rate), random_(12345) {}

    void Add(const DescLine& op) {
        const std::string& name = op.words[0];
        if (name == "tone") {
            // The count includes the name itself, so 4 means three values. This check has to come
            // before ReadVoice, which indexes the words without looking at their number.
            Need(op, 4);
            Voice v = ReadVoice(op, 2);
            double f = Num(op.words[1]);
            Render(v, [&](double t) { return f * t; });
        } else if (name == "chirp") {
            Need(op, 5);
            Voice v = ReadVoice(op, 3);
            // The phase is the integral of the frequency, whose slope at t is f0 + (f1 - f0) * t /
            // duration. From 200 to 400 Hz in one second it ends at 200 + 100 = 300 cycles.
            // Multiplying the momentary frequency by t instead would sweep twice as far.
            double f0 = Num(op.words[1]), f1 = Num(op.words[2]);
            // phase of a linear sweep
            Render(v, [&](double t) { return f0 * t + (f1 - f0) * t * t / (2 * v.duration); });
        } else if (name == "chord") {
            Need(op, 4);
            Voice v = ReadVoice(op, 2);
            std::vector<double> fs = List(op.words[1]);
            // Sharing the amplitude among the notes keeps their sum within the amp asked for,
            // whatever the size of the chord.
            v.amp /= std::max<size_t>(1, fs.size());
            for (double f : fs) Render(v, [&](double t) { return f * t; });
        } else if (name == "noise") {
            Need(op, 3);
            Voice v = ReadVoice(op, 1);
            double cutoff = op.Has("lowpass") ? Num(op.options.at("lowpass")) : 0;
            // Weight of a one-pole low-pass filter: each output moves this fraction of the way to
            // the new random value. A cutoff of 1000 Hz at rate 22050 gives about 0.25; without a
            // cutoff k is 1 and the noise passes unfiltered.
            double k = cutoff > 0 ? 1 - std::exp(-2 * kPi * cutoff / rate_) : 1;
            double state = 0;
            std::uniform_real_distribution<double> dist(-1, 1);
            // The source keeps state between calls and ignores the time, so it relies on Mix
            // calling it once per sample, in order.
            Mix(v, [&](double) {
                state += k * (dist(random_) - state);
                return state;
            });
        } else if (name == "melody") {
            // melody START BEAT "C4 E4 - G4:2" : each note lasts one beat (":N" beats), "-" rests.
            Need(op, 4);
            double at = Num(op.words[1]), beat = Num(op.words[2]);
            if (beat <= 0) throw DescError("the beat must be above 0");
            // Index 0 reads only the options; each note below copies this voice and sets its own
            // start and duration.
            Voice base = ReadVoice(op, 0);
            std::string notes = op.words[3];
            size_t p = 0;
            while (p < notes.size()) {
                while (p < notes.size() && notes[p] == ' ') ++p;
                if (p >= notes.size()) break;
                size_t end = notes.find(' ', p);
                std::string token = notes.substr(p, end == std::string::npos ? std::string::npos : end - p);
                p = end == std::string::npos ? notes.size() : end;
                double beats = 1;
                size_t colon = token.find(':');
                if (colon != std::string::npos) {
                    beats = Num(token.substr(colon + 1));
                    token = token.substr(0, colon);
                }
                if (token != "-") {
                    Voice v = base;
                    v.start = at;
                    // The note sounds for 95% of its slot while the time moves on by the whole
                    // slot, leaving a small gap so that repeated notes stay distinct. With a beat
                    // of 0.5, "G4:2" sounds for 0.95 s and the next note starts 1 s later.
                    v.duration = beats * beat * 0.95;
                    double f = NoteFrequency(token);
                    Render(v, [&](double t) { return f * t; });
                }
                at += beats * beat;
            }
        } else {
            throw DescError("unknown sound \"" + name + "\"");
        }
    }

    // Overlapping parts can add up beyond 1, so a peak above 0.95 scales the whole sound by one
    // factor: a peak of 1.9 halves every sample. Quieter sounds are left as they are, so amp keeps
    // its meaning for them.
    std::vector<float> Finish() {
        double peak = 0;
        for (float s : samples_) peak = std::max(peak, double(std::fabs(s)));
        if (peak > 0.95)
            for (float& s : samples_) s = static_cast<float>(s * 0.95 / peak);
        return samples_;
    }

private:
    static void Need(const DescLine& op, size_t words) {
        if (op.words.size() < words)
            throw DescError("\"" + op.words[0] + "\" needs " + std::to_string(words - 1) + " values");
    }
    double Num(const std::string& text) const { return Evaluate(text, {}); }
    std::vector<double> List(const std::string& text) const {
        std::vector<double> out;
        size_t p = 0;
        while (p <= text.size()) {
            size_t comma = text.find(',', p);
            std::string part = text.substr(p, comma == std::string::npos ? std::string::npos : comma - p);
            // A part that begins with a letter is a note and anything else goes to Num, so
            // "A4,550" gives 440 and 550.
            out.push_back(std::isalpha(static_cast<unsigned char>(part.empty() ? '0' : part[0])) ? NoteFrequency(part)
                                                                                              : Num(part));
            if (comma == std::string::npos) break;
            p = comma + 1;
        }
        return out;
    }
    // START and DURATION at words[at], words[at + 1] (none for at == 0), the rest from options.
    Voice ReadVoice(const DescLine& op, size_t at) const {
        Voice v;
        if (at > 0) {
            v.start = Num(op.words[at]);
            v.duration = Num(op.words[at + 1]);
            // The sum is limited as well: a part that would end later than 600 seconds is refused,
            // which bounds the buffer Mix has to allocate for it.
            if (v.start < 0 || v.duration <= 0 || v.start + v.duration > 600)
                throw DescError("start and duration are seconds: start >= 0, duration > 0");
        }
        if (op.Has("amp")) v.amp = Num(op.options.at("amp"));
        if (op.Has("attack")) v.attack = Num(op.options.at("attack"));
        if (op.Has("release")) v.release = Num(op.options.at("release"));
        v.wave = op.Option("wave", "sine");
        if (v.wave != "sine" && v.wave != "square" && v.wave != "saw" && v.wave != "triangle")
            throw DescError("wave is sine, square, saw or triangle");
        return v;
    }
    template <class Phase>
    void Render(const Voice& v, Phase phase) {
        Mix(v, [&](double t) { return Wave(v.wave, phase(t)); });
    }
    template <class Source>
    void Mix(const Voice& v, Source source) {
        size_t first = static_cast<size_t>(v.start * rate_);
        size_t count = static_cast<size_t>(v.duration * rate_);
        // The buffer grows to the latest end of any part and new samples are zero, so gaps between
        // parts are silent and parts may come in any order of time. A start of 0.5 s at rate 22050
        // begins at sample 11025.
        if (samples_.size() < first + count) samples_.resize(first + count, 0.0f);
        for (size_t k = 0; k < count; ++k) {
            double t = double(k) / rate_;
            // t counts from the start of the voice, not of the sound, so phase and envelope begin
            // at zero for each part. Adding instead of assigning is what mixes overlapping parts.
            samples_[first + k] += static_cast<float>(source(t) * v.amp * Envelope(v, t));
        }
    }

    int rate_;
    std::mt19937 random_;
    std::vector<float> samples_;
};

// The lowercase copy serves only to test the ending, so "Wind.OGG" keeps its spelling and "wind"
// becomes "wind.ogg".
std::string OutputPath(const std::string& outDir, const std::string& path) {
    std::string lower = path;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    bool hasExt = lower.size() > 4 && lower.compare(lower.size() - 4, 4, ".ogg") == 0;
    return outDir + "/" + path + (hasExt ? "" : ".ogg");
}

}  // namespace

bool WriteOgg(const std::string& path, const std::vector<float>& samples, int rate, std::string& error) {
    FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) {
        error = "cannot write " + path;
        return false;
    }
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, 1, rate, 0.1f) != 0) {
        vorbis_info_clear(&vi);
        std::fclose(out);
        error = "the Vorbis encoder refused the settings";
        return false;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_comment_add_tag(&vc, "ENCODER", "dunehold_gen");
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, 20261219);  // a fixed serial keeps rebuilt files identical
    ogg_packet header, comments, codebooks;
    // The decoder needs these three packets first and in this order. The flush below pushes them
    // out on pages of their own, so that the audio starts on a fresh page as the Vorbis mapping
    // demands.
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &codebooks);
    ogg_page page;
    bool ok = true;
    // After the first failed write ok stays false and nothing more is written, but the encoding
    // loop still runs to its end, so the cleanup below is reached by one path.
    auto writePage = [&](const ogg_page& pg) {
        ok = ok && std::fwrite(pg.header, 1, pg.header_len, out) == size_t(pg.header_len);
        ok = ok && std::fwrite(pg.body, 1, pg.body_len, out) == size_t(pg.body_len);
    };
    while (ogg_stream_flush(&os, &page)) writePage(page);

    const size_t chunk = 1024;
    size_t pos = 0;
    bool eos = false;
    while (!eos) {
        // pos never passes the size, so the subtraction cannot wrap. 2500 samples go in as 1024,
        // 1024 and 452; the next round finds n = 0.
        size_t n = std::min(chunk, samples.size() - pos);
        if (n > 0) {
            float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(n));
            std::copy(samples.begin() + pos, samples.begin() + pos + n, buffer[0]);
            vorbis_analysis_wrote(&vd, static_cast<int>(n));
            pos += n;
        } else {
            // Writing zero samples tells the encoder that the input has ended. Without it no
            // packet would be marked as the last and the outer loop would not finish.
            vorbis_analysis_wrote(&vd, 0);
        }
        // A chunk may yield no block or several, since the encoder picks its own block sizes and
        // holds samples back until it has enough.
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&vd, &packet)) {
                ogg_stream_packetin(&os, &packet);
                // after the last samples the end-of-stream page comes out here
                while (!eos && ogg_stream_pageout(&os, &page)) {
                    writePage(page);
                    if (ogg_page_eos(&page)) eos = true;
                }
            }
        }
    }
    // The info is cleared last because the encoder state refers to it.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    // Closing flushes buffered data, so a full disk may show up only here.
    if (std::fclose(out) != 0) ok = false;
    if (!ok) error = "cannot write " + path;
    return ok;
}

void RunSoundScript(const std::string& path, const GenOptions& options, std::vector<std::string>& written) {
    std::vector<DescLine> lines = ReadDescription(path);
    struct Block {
        std::string path;
        int rate = 22050;
        std::vector<DescLine> ops;
        int line = 0;
    };
    // All lines are sorted into blocks before any sound is made, so a part ahead of the first
    // "sound" or a bad rate stops the run before a file is written. Errors inside a part appear
    // only in the second loop, when earlier sounds may already be on disk and in written.
    std::vector<Block> blocks;
    for (const DescLine& line : lines) {
        try {
            const std::string& word = line.words.empty() ? std::string() : line.words[0];
            if (word == "sound") {
                if (line.words.size() < 2) throw DescError("sound PATH");
                Block b;
                b.path = line.words[1];
                b.line = line.number;
                if (line.Has("rate")) b.rate = static_cast<int>(Evaluate(line.options.at("rate"), {}));
                if (b.rate < 8000 || b.rate > 48000) throw DescError("rate is 8000..48000");
                blocks.push_back(b);
            } else if (line.words.empty()) {
                throw DescError("a line starts with a word");
            } else {
                if (blocks.empty()) throw DescError("a sound part before the first sound");
                blocks.back().ops.push_back(line);
            }
        } catch (const DescError& e) {
            throw DescError(path + ":" + std::to_string(line.number) + ": " + e.what());
        }
    }
    for (const Block& b : blocks) {
        // A new Synth per sound restarts the random sequence, so editing one sound does not alter
        // the noise in another.
        Synth synth(b.rate);
        for (const DescLine& op : b.ops) {
            try {
                synth.Add(op);
            } catch (const DescError& e) {
                throw DescError(path + ":" + std::to_string(op.number) + ": " + e.what());
            }
        }
        std::vector<float> samples = synth.Finish();
        // A sound with no parts still becomes a file: 22050 / 20 = 1102 samples, about 0.05 s.
        if (samples.empty()) samples.assign(static_cast<size_t>(b.rate / 20), 0.0f);  // a short silence
        std::string out = OutputPath(options.outDir, b.path);
        std::error_code ec;
        // A failure here is not reported by itself; it shows when WriteOgg cannot open the file.
        std::filesystem::create_directories(std::filesystem::path(out).parent_path(), ec);
        std::string error;
        if (!WriteOgg(out, samples, b.rate, error)) throw DescError(path + ":" + std::to_string(b.line) + ": " + error);
        written.push_back(out);
    }
}
