#pragma once

#include <cstddef>
#include <list>
#include <string>
#include <unordered_map>

namespace sg2d
{
class SGTexture2D;

// Text textures that system-font labels rendered lately, found by everything that decides their pixels. A label
// shown again after being hidden, or another label with the same text and style, takes the texture from here
// instead of typesetting it again. Textures that no label holds any more are kept up to a byte budget, the least
// recently asked for going first; the number of entries is bounded too. Belongs to the current OpenGL context:
// the director's purge empties it. A label destroyed outright lets its texture go unnoticed until the next trim.
class SGLabelTextureCache
{
public:
    struct Key
    {
        std::string text;
        std::string fontName;
        float fontSize = 0;
        float boxWidth = 0;
        float boxHeight = 0;
        int hAlignment = 0;
        int vAlignment = 0;
        bool truncate = false;

        bool operator==(const Key& other) const;
    };

    static constexpr size_t kIdleByteLimit = 4u * 1024u * 1024u;
    static constexpr size_t kEntryLimit = 1024;

    static SGLabelTextureCache* sharedCache();
    static void purgeSharedCache();

    // The texture rendered for the key, now the most recently used; null when there is none.
    SGTexture2D* textureForKey(const Key& key);
    // Keeps the texture (retained) for the key, replacing what the key held, then drops what passes the limits.
    void addTexture(const Key& key, SGTexture2D* pTexture);
    // Drops the least recently used textures that nothing else holds until the rest fit the byte budget. Labels
    // call it when a texture they let go may now be held by the cache alone.
    void trimToBudget();
    void removeAllTextures();

    size_t getCount() const { return m_entries.size(); }
    // Bytes of the kept textures that nothing else holds.
    size_t getIdleBytes() const;

    ~SGLabelTextureCache();

private:
    struct KeyHash
    {
        size_t operator()(const Key& key) const;
    };
    struct Entry
    {
        Key key;
        SGTexture2D* pTexture;
    };
    using EntryList = std::list<Entry>;

    void erase(EntryList::iterator it);

    // Most recently used first.
    EntryList m_entries;
    std::unordered_map<Key, EntryList::iterator, KeyHash> m_index;
};
} // namespace sg2d
