export default function App() {
  return <main>Quorvel CRM</main>;
}
