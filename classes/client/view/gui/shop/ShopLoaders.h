#pragma once

// The loader makers of the shop's, rewards' and premium shop's layout classes.
namespace ShopLoaders
{
void Register();
}
