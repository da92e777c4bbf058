// The headless XML loader: URLs answered from the test's table, a small well-formedness parser.
#include "../xml.h"
#include "../utf.h"
#include "headless.h"
#include <map>
#include <vector>

namespace kit::headless {

namespace {
std::map<std::string, std::optional<std::string>>& Urls() {
    static std::map<std::string, std::optional<std::string>> urls;
    return urls;
}
} // namespace

void SetUrl(const std::string& url, std::optional<std::string> body) { Urls()[url] = std::move(body); }
void ResetXml() { Urls().clear(); }

} // namespace kit::headless

namespace kit {

namespace {

struct Node {
    std::string Name;
    std::string Text;
    std::vector<Node> Children;
};

class Parser {
public:
    explicit Parser(const std::string& s) : S(s) {}
    bool Document(Node& root) {
        Misc();
        if (!Element(root)) return false;
        Misc();
        return P == S.size();
    }

private:
    bool Starts(const char* t) const { return S.compare(P, std::char_traits<char>::length(t), t) == 0; }
    void Spaces() {
        while (P < S.size() && (S[P] == ' ' || S[P] == '\t' || S[P] == '\r' || S[P] == '\n')) ++P;
    }
    bool Skip(const char* open, const char* close) {
        if (!Starts(open)) return false;
        std::size_t e = S.find(close, P);
        if (e == std::string::npos) {
            P = S.size() + 1; // malformed
            return false;
        }
        P = e + std::char_traits<char>::length(close);
        return true;
    }
    void Misc() {
        while (true) {
            Spaces();
            if (!(Skip("<?", "?>") || Skip("<!--", "-->") || Skip("<!DOCTYPE", ">"))) return;
        }
    }
    static bool NameChar(char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '-' || c == '.' || c == ':' || static_cast<unsigned char>(c) >= 0x80;
    }
    bool Name(std::string& n) {
        std::size_t b = P;
        while (P < S.size() && NameChar(S[P])) ++P;
        n = S.substr(b, P - b);
        return !n.empty();
    }
    bool Entity(std::string& out) {
        std::size_t e = S.find(';', P);
        if (e == std::string::npos || e - P > 10) return false;
        std::string name = S.substr(P + 1, e - P - 1);
        P = e + 1;
        static const std::map<std::string, std::string> k = {
            {"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""}, {"apos", "'"}};
        if (auto it = k.find(name); it != k.end()) {
            out += it->second;
            return true;
        }
        if (name.size() > 1 && name[0] == '#') {
            unsigned long cp =
                name[1] == 'x' ? std::stoul(name.substr(2), nullptr, 16) : std::stoul(name.substr(1));
            AppendUtf8(out, static_cast<char32_t>(cp));
            return true;
        }
        return false;
    }
    bool Element(Node& node) {
        if (P >= S.size() || S[P] != '<') return false;
        ++P;
        if (!Name(node.Name)) return false;
        // Attributes are skipped.
        while (P < S.size() && S[P] != '>' && !Starts("/>")) {
            if (S[P] == '"' || S[P] == '\'') {
                std::size_t e = S.find(S[P], P + 1);
                if (e == std::string::npos) return false;
                P = e + 1;
            } else {
                ++P;
            }
        }
        if (Starts("/>")) {
            P += 2;
            return true;
        }
        if (P >= S.size()) return false;
        ++P;
        while (P < S.size()) {
            if (Starts("</")) {
                P += 2;
                std::string close;
                if (!Name(close) || close != node.Name) return false;
                Spaces();
                if (P >= S.size() || S[P] != '>') return false;
                ++P;
                return true;
            }
            if (Starts("<![CDATA[")) {
                std::size_t e = S.find("]]>", P);
                if (e == std::string::npos) return false;
                node.Text += S.substr(P + 9, e - P - 9);
                P = e + 3;
            } else if (Starts("<!--")) {
                if (!Skip("<!--", "-->")) return false;
            } else if (S[P] == '<') {
                Node child;
                if (!Element(child)) return false;
                node.Text += child.Text;
                node.Children.push_back(std::move(child));
            } else if (S[P] == '&') {
                if (!Entity(node.Text)) return false;
            } else {
                node.Text += S[P++];
            }
        }
        return false;
    }
    const std::string& S;
    std::size_t P = 0;
};

const Node* Select(const Node& node, const std::vector<std::string>& names, std::size_t i) {
    if (i == names.size()) return &node;
    for (const Node& c : node.Children)
        if (c.Name == names[i])
            if (const Node* found = Select(c, names, i + 1)) return found;
    return nullptr;
}

std::string TrimWhite(const std::string& s) {
    std::size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

class HeadlessXml : public TXmlDocumentPeer {
public:
    bool Load(const std::string& url, unsigned) override {
        FLoaded = false;
        auto it = headless::Urls().find(url);
        if (it == headless::Urls().end() || !it->second) return false;
        Parser p(*it->second);
        FLoaded = p.Document(FRoot);
        return FLoaded;
    }
    std::optional<std::string> SelectSingleNodeText(const std::string& path) override {
        if (!FLoaded || path.empty() || path[0] != '/') return std::nullopt;
        std::vector<std::string> names;
        for (std::size_t b = 1; b <= path.size();) {
            std::size_t e = path.find('/', b);
            if (e == std::string::npos) e = path.size();
            names.push_back(path.substr(b, e - b));
            b = e + 1;
        }
        if (names.empty() || names[0] != FRoot.Name) return std::nullopt;
        const Node* n = Select(FRoot, names, 1);
        if (!n) return std::nullopt;
        return TrimWhite(n->Text);
    }

private:
    Node FRoot;
    bool FLoaded = false;
};

} // namespace

std::unique_ptr<TXmlDocumentPeer> NewXmlDocument() { return std::make_unique<HeadlessXml>(); }

} // namespace kit
