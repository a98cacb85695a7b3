#pragma once

// The program reads no configuration file: these two values are its only settings.
namespace reglages {

// Shown as the tooltip of the logo on the entry panel.
inline constexpr char siteFabricant[] = "https://perlimpin.example.org";
// The second line of the About message.
inline constexpr char courrielAuteur[] = "auteur@perlimpin.example.org";

}  // namespace reglages
