#include "host/src/files/MeshFiles.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "host/src/files/Paths.h"
#include "host/src/files/TextFields.h"
#include "host/src/files/TextFile.h"

namespace host::detail {

namespace {

// The header of a mesh file is its first lines: the format tag, then GROUPS. It is looked for in
// the file's first bytes only, so that a query of the group count never reads a whole mesh.
const int kHeaderLines = 8;
const std::streamsize kHeaderBytes = 64 * 1024;

}  // namespace

std::string MeshFilePath(const std::string& meshName) {
    std::string path = FindPath("Meshes/" + meshName + ".msh");
    return IsFile(path) ? path : std::string();
}

int MeshGroupCount(const std::string& meshName) {
    std::string path = MeshFilePath(meshName);
    std::ifstream in(path, std::ios::binary);
    if (path.empty() || !in) {
        return -1;
    }
    std::string head(static_cast<size_t>(kHeaderBytes), '\0');
    in.read(head.data(), kHeaderBytes);
    head.resize(static_cast<size_t>(in.gcount()));
    std::string_view rest(head);
    for (int i = 0; i < kHeaderLines && !rest.empty(); ++i) {
        const size_t end = std::min(rest.find('\n'), rest.size());
        std::vector<std::string_view> words = SplitWords(StripComment(rest.substr(0, end)));
        rest.remove_prefix(std::min(end + 1, rest.size()));
        int groups = 0;
        if (words.size() == 2 && EqualsNoCase(words[0], "GROUPS") && ParseInt(words[1], groups) &&
            groups >= 0) {
            return groups;
        }
    }
    return -1;
}

}  // namespace host::detail

namespace host::detail {

namespace {

const DWORD kSpecDefault = static_cast<DWORD>(-1);  // default material, no texture

// The leading numbers of a line, up to MAX; reading stops at the first word that is none.
int LeadingNumbers(std::string_view line, double* out, int max) {
    int n = 0;
    for (std::string_view word : SplitWords(line)) {
        if (n == max || !ParseDouble(word, out[n])) {
            break;
        }
        ++n;
    }
    return n;
}

// The lines of a file read whole, handed out one after another as a stream's getline would.
struct LineCursor {
    std::vector<std::string>& lines;
    size_t next = 0;
};

bool NextLine(LineCursor& in, std::string& line) {
    if (in.next == in.lines.size()) {
        return false;
    }
    line = std::move(in.lines[in.next++]);
    return true;
}

std::string_view Trimmed(const std::string& line) {
    std::string_view view(line);
    if (!view.empty() && view.back() == '\r') {
        view.remove_suffix(1);
    }
    return view;
}

// The number after a header keyword at column 0 ("MATERIAL 2", "MATERIAL2").
bool KeywordValue(std::string_view line, std::string_view keyword, long& value, int base = 10) {
    std::string rest(line.substr(keyword.size()));
    char* end = nullptr;
    value = std::strtol(rest.c_str(), &end, base);
    return end != rest.c_str();
}

// A triangle's vertex index as stored: 16 bits. A number no 16-bit index holds (negative, too
// large, not a number) reads as 0, as a missing one does, rather than wrapping to some vertex.
WORD VertexIndex(double number) {
    return number >= 0 && number < 65536 ? WORD(number) : WORD(0);
}

VECTOR3 Vertex(const NTVERTEX& v) {
    return _V(v.x, v.y, v.z);
}

// Normals for the vertices that have none, each the mean of its triangles' face normals
// weighted by the triangle's angle at the vertex.
void ComputeNormals(MeshGroupData& g) {
    std::vector<bool> wanted(g.vtx.size());
    std::vector<VECTOR3> sum(g.vtx.size(), _V(0, 0, 0));
    for (size_t i = 0; i < g.vtx.size(); ++i) {
        const NTVERTEX& v = g.vtx[i];
        wanted[i] = v.nx * v.nx + v.ny * v.ny + v.nz * v.nz <= 0.1f;
    }
    for (size_t t = 0; t + 2 < g.idx.size(); t += 3) {
        const WORD c[3] = {g.idx[t], g.idx[t + 1], g.idx[t + 2]};
        if (c[0] >= g.vtx.size() || c[1] >= g.vtx.size() || c[2] >= g.vtx.size()) {
            continue;
        }
        VECTOR3 n = crossp(Vertex(g.vtx[c[1]]) - Vertex(g.vtx[c[0]]),
                           Vertex(g.vtx[c[2]]) - Vertex(g.vtx[c[0]]));
        const double len = length(n);
        if (len < 1e-8) {
            continue;
        }
        n /= len;
        for (int k = 0; k < 3; ++k) {
            if (!wanted[c[k]]) {
                continue;
            }
            VECTOR3 a = Vertex(g.vtx[c[(k + 1) % 3]]) - Vertex(g.vtx[c[k]]);
            VECTOR3 b = Vertex(g.vtx[c[(k + 2) % 3]]) - Vertex(g.vtx[c[k]]);
            const double la = length(a), lb = length(b);
            if (la > 0 && lb > 0) {
                sum[c[k]] += n * std::acos(std::clamp(dotp(a, b) / (la * lb), -1.0, 1.0));
            }
        }
    }
    for (size_t i = 0; i < g.vtx.size(); ++i) {
        if (wanted[i]) {
            const VECTOR3 n = unit(sum[i]);  // NaN for a vertex no triangle uses, as there
            g.vtx[i].nx = float(n.x), g.vtx[i].ny = float(n.y), g.vtx[i].nz = float(n.z);
        }
    }
}

}  // namespace

void MeshGroupData::Rebind() {
    group.Vtx = vtx.empty() ? nullptr : vtx.data();
    group.nVtx = static_cast<DWORD>(vtx.size());
    group.Idx = idx.empty() ? nullptr : idx.data();
    group.nIdx = static_cast<DWORD>(idx.size());
}

std::vector<std::unique_ptr<MeshGroupData>> ReadMeshGroups(const std::string& meshName,
                                                           std::string& why) {
    std::vector<std::unique_ptr<MeshGroupData>> groups;
    std::string path = MeshFilePath(meshName);
    std::vector<std::string> lines;
    if (path.empty() || !ReadTextLines(path, lines, nullptr, &why)) {
        return groups;
    }
    LineCursor in{lines};
    std::string line;
    if (!NextLine(in, line) || Trimmed(line) != "MSHX1") {
        return groups;
    }
    int count = -1;
    while (count < 0 && NextLine(in, line)) {
        std::vector<std::string_view> words = SplitWords(Trimmed(line));
        if (words.size() >= 2 && words[0] == "GROUPS" && !ParseInt(words[1], count)) {
            return groups;
        }
    }
    DWORD material = kSpecDefault, texture = kSpecDefault;  // inherited from group to group
    for (int n = 0; n < count; ++n) {
        auto g = std::make_unique<MeshGroupData>();
        bool noNormals = false, flip = false;
        long nv = -1, nt = -1;
        g->group.MtrlIdx = material;
        g->group.TexIdx = texture;
        while (nv < 0 && NextLine(in, line)) {
            std::string_view l = Trimmed(line);
            long value = 0;
            if (StartsWithNoCase(l, "MATERIAL")) {
                g->group.MtrlIdx = KeywordValue(l, "MATERIAL", value) && value > 0
                                       ? DWORD(value - 1)
                                       : kSpecDefault;
            } else if (StartsWithNoCase(l, "TEXTURE")) {
                g->group.TexIdx = KeywordValue(l, "TEXTURE", value) && value > 0 ? DWORD(value - 1)
                                                                                 : kSpecDefault;
            } else if (StartsWithNoCase(l, "ZBIAS")) {
                g->group.zBias = KeywordValue(l, "ZBIAS", value) ? WORD(value) : 0;
            } else if (StartsWithNoCase(l, "NONORMAL")) {
                noNormals = true;
            } else if (StartsWithNoCase(l, "FLAG")) {
                g->group.UsrFlag = KeywordValue(l, "FLAG", value, 16) ? DWORD(value) : 0;
            } else if (StartsWithNoCase(l, "FLIP")) {
                flip = true;
            } else if (StartsWithNoCase(l, "GEOM")) {
                std::vector<std::string_view> words = SplitWords(l.substr(4));
                int v = 0, t = 0;
                if (words.size() < 2 || !ParseInt(words[0], v) || !ParseInt(words[1], t) || v < 0 ||
                    t < 0) {
                    nv = -2;  // unreadable counts: the group is skipped
                    break;
                }
                nv = v, nt = t;
            }
        }
        if (nv == -2) {
            continue;
        }
        if (nv < 0) {
            break;  // the file ended in the group's header
        }
        material = g->group.MtrlIdx, texture = g->group.TexIdx;
        // The lists grow with the lines read, never ahead of them: a count the file does not
        // hold costs no memory.
        bool complete = true;
        for (long i = 0; i < nv && (complete = bool(NextLine(in, line))); ++i) {
            double f[8] = {};
            const int got = LeadingNumbers(Trimmed(line), f, 8);
            noNormals = noNormals || got < 6;
            NTVERTEX& vx = g->vtx.emplace_back();
            vx.x = float(f[0]), vx.y = float(f[1]), vx.z = float(f[2]);
            if (got >= 6) {
                vx.nx = float(f[3]), vx.ny = float(f[4]), vx.nz = float(f[5]);
                vx.tu = float(f[6]), vx.tv = float(f[7]);
            } else {
                vx.tu = float(f[3]), vx.tv = float(f[4]);
            }
        }
        for (long i = 0; complete && i < nt && (complete = bool(NextLine(in, line))); ++i) {
            double f[3] = {};
            LeadingNumbers(Trimmed(line), f, 3);
            WORD c[3] = {VertexIndex(f[0]), VertexIndex(f[1]), VertexIndex(f[2])};
            if (flip) {
                std::swap(c[1], c[2]);
            }
            g->idx.insert(g->idx.end(), c, c + 3);
        }
        if (!complete) {
            break;  // cut short: the group is dropped and reading ends
        }
        if (nv == 0 || nt == 0) {
            continue;
        }
        if (noNormals) {
            ComputeNormals(*g);
        }
        g->Rebind();
        groups.push_back(std::move(g));
    }
    return groups;
}

}  // namespace host::detail
