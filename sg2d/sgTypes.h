#pragma once

#include <cstdint>

// Plain engine structures, copied by value.
namespace sg2d
{
struct sgColor3B
{
    uint8_t r;
    uint8_t g;
    uint8_t b;
};

struct sgColor4B
{
    uint8_t r;
    uint8_t g;
    uint8_t b;
    uint8_t a;
};

// Four floats from 0 to 1.
struct sgColor4F
{
    float r;
    float g;
    float b;
    float a;
};

// Source and destination GL blend factors.
struct sgBlendFunc
{
    uint32_t src;
    uint32_t dst;
};

struct sgGridSize
{
    int32_t x;
    int32_t y;
};

struct sgVertex3F
{
    float x;
    float y;
    float z;
};

struct sgVertex2F
{
    float x;
    float y;
};

struct sgTex2F
{
    float u;
    float v;
};

struct sgV2F_C4B_T2F
{
    sgVertex2F vertices;
    sgColor4B colors;
    sgTex2F texCoords;
};

struct sgV3F_C4B_T2F
{
    sgVertex3F vertices;
    sgColor4B colors;
    sgTex2F texCoords;
};

// Corners in this order: top-left, bottom-left, top-right, bottom-right.
struct sgV3F_C4B_T2F_Quad
{
    sgV3F_C4B_T2F tl;
    sgV3F_C4B_T2F bl;
    sgV3F_C4B_T2F tr;
    sgV3F_C4B_T2F br;
};

inline sgColor3B sgc3(uint8_t r, uint8_t g, uint8_t b)
{
    return sgColor3B{r, g, b};
}
} // namespace sg2d
